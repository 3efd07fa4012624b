// include_stack_test.cpp: every #include of the tree follows the folders' one-way stack:
// shell -> games -> {services, graphics} -> ui -> data -> pc, with the machine below
// the seam knowing nothing of the program above it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <utility>

namespace {

namespace fs = std::filesystem;

// The program's folders and their height in the stack: a folder includes only its
// own files and those of lower folders. services and graphics stand side by side.
constexpr std::array<std::pair<std::string_view, int>, 7> program_folders = {{
    {"shell", 6}, {"games", 5}, {"services", 4}, {"graphics", 4}, {"ui", 3}, {"data", 2}, {"pc", 1},
}};

std::string_view top_folder(std::string_view path) { return path.substr(0, path.find('/')); }

int height(std::string_view folder) {
    for (const auto& [name, rank] : program_folders)
        if (name == folder) return rank;
    return 0;
}

// "games/jigsaw" for a game's own files, "games" for what all games share.
std::string_view game_unit(std::string_view path) {
    const size_t game_end = path.find('/', 6);
    return game_end == std::string_view::npos ? std::string_view("games") : path.substr(0, game_end);
}

// What is wrong with `from` (a file of the tree) including `to`; empty when nothing.
std::string arrow_fault(std::string_view from, std::string_view to) {
    const std::string_view from_top = top_folder(from);
    const std::string_view to_top = top_folder(to);
    if (from_top == "machine")
        return height(to_top) > 1 ? "the machine reaches up into the program" : "";
    if (height(from_top) == 0) return "";
    if (to_top == "machine" || to_top == "hosts") return "the program reaches below the seam";
    if (height(to_top) == 0) return "";
    if (from_top == to_top) {
        if (from_top != "games") return "";
        const std::string_view to_unit = game_unit(to);
        return to_unit == "games" || to_unit == game_unit(from) ? "" : "one game includes another's files";
    }
    return height(to_top) < height(from_top) ? "" : "an include against the stack";
}

TEST(IncludeStack, ArrowsAreJudgedByTheStack) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"shell/main_menu.cpp", "games/jigsaw/jigsaw_menu.h", true},
        {"games/jigsaw/jigsaw_menu.cpp", "games/game_menu.h", true},
        {"games/huecrack/huecrack_saved_games.cpp", "ui/file_selector/file_selector.h", true},
        {"games/jigsaw/picture_loading.cpp", "graphics/picture.h", true},
        {"ui/cursor.cpp", "pc/video_bios.h", true},
        {"machine/seam/dos.cpp", "pc/dos.h", true},
        {"hosts/main.cpp", "shell/program_entry.h", true},
        {"ui/game_menu.cpp", "shell/shell.h", false},
        {"games/echoette/echoette_menu.cpp", "shell/game_menu.h", false},
        {"graphics/picture_format.cpp", "games/jigsaw/puzzle_file.h", false},
        {"services/documentation_viewer.cpp", "graphics/picture.h", false},
        {"graphics/picture.cpp", "services/sound.h", false},
        {"games/huecrack/huecrack_saved_games.cpp", "games/jigsaw/file_selector.h", false},
        {"games/game_menu.cpp", "games/jigsaw/jigsaw_menu.h", false},
        {"data/menu_texts.cpp", "ui/menus.h", false},
        {"ui/timer.cpp", "machine/machine.h", false},
        {"pc/dos.h", "hosts/kit/options.h", false},
        {"machine/dos/dos.cpp", "ui/input.h", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arrow_fault(c.from, c.to).empty(), c.allowed) << c.from << " -> " << c.to;
}

TEST(IncludeStack, EveryIncludeOfTheTreeFollowsTheStack) {
    const fs::path root = TANGLOO_SOURCE_DIR;
    const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::string faults;
    for (const char* folder : {"shell", "games", "services", "graphics", "ui", "data", "pc", "machine"}) {
        int includes = 0;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            const std::string from = fs::relative(entry.path(), root).generic_string();
            std::ifstream file(entry.path());
            std::string line;
            for (int number = 1; std::getline(file, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, include_line)) continue;
                ++includes;
                const std::string fault = arrow_fault(from, match[1].str());
                if (!fault.empty()) faults += from + ":" + std::to_string(number) + ": " + fault + ": " + line + "\n";
            }
        }
        EXPECT_GT(includes, 0) << "no includes found under " << folder;
    }
    EXPECT_EQ(faults, "");
}

}  // namespace
