// include_stack_test.cpp: every #include of the tree follows the table of
// docs/ARCHITECTURE.md ("Who may include whom"): the program's one-way stack, the
// machine below the seam, the hosts side by side on their kit, and the tools, the
// benchmarks, the fuzz targets and the tests with what each may use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One row of the table: the folders (or files) it is for, and what they may include.
struct Row {
    std::vector<std::string> units;
    std::vector<std::string> allowed;
};

std::vector<std::string> components(std::string_view path) {
    std::vector<std::string> parts;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool component_matches(const std::string& pattern, const std::string& name) {
    if (pattern.size() > 1 && pattern.front() == '<' && pattern.back() == '>') return true;  // <game>: any one folder
    const size_t star = pattern.find('*');
    if (star == std::string::npos) return pattern == name;
    return name.size() >= pattern.size() - 1 && name.starts_with(pattern.substr(0, star)) &&
           name.ends_with(pattern.substr(star + 1));
}

// How closely `pattern` names `path`: nothing when it does not. "dir/" holds for
// every file below dir, "dir/*.h" for the headers directly in it, "dir/file.cpp" for
// that file; `<name>` stands for any one folder. A file's own row is the closest.
std::optional<int> closeness(const std::string& pattern, const std::string& path) {
    const bool folder = pattern.ends_with('/');
    const std::vector<std::string> want = components(folder ? pattern.substr(0, pattern.size() - 1) : pattern);
    const std::vector<std::string> have = components(path);
    if (folder ? have.size() <= want.size() : have.size() != want.size()) return std::nullopt;
    for (size_t i = 0; i < want.size(); ++i)
        if (!component_matches(want[i], have[i])) return std::nullopt;
    if (!folder) return 1000 + (pattern.find('*') == std::string::npos ? 1 : 0);
    return int(want.size());
}

// The folder of `path` that the folder pattern `pattern` names (a game's own).
std::string named_folder(const std::string& pattern, const std::string& path) {
    const size_t depth = components(pattern.substr(0, pattern.size() - 1)).size();
    size_t end = 0;
    for (size_t i = 0; i < depth; ++i) end = path.find('/', end) + 1;
    return path.substr(0, end);
}

std::vector<std::string> backticked(const std::string& cell) {
    std::vector<std::string> items;
    const std::regex item("`([^`]+)`");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), item); it != std::sregex_iterator(); ++it)
        items.push_back((*it)[1].str());
    return items;
}

// The table of the section "Who may include whom".
std::vector<Row> read_rows(const std::string& architecture) {
    std::vector<Row> rows;
    std::istringstream text(architecture.substr(architecture.find("## Who may include whom")));
    std::string line;
    std::getline(text, line);
    while (std::getline(text, line) && !line.starts_with("## ")) {
        if (!line.starts_with("| `")) continue;
        const size_t middle = line.find(" | ", 2);
        rows.push_back({backticked(line.substr(0, middle)), backticked(line.substr(middle + 3))});
    }
    return rows;
}

std::vector<Row> architecture_rows() {
    std::ifstream file(fs::path(TANGLOO_SOURCE_DIR) / "docs" / "ARCHITECTURE.md");
    std::stringstream text;
    text << file.rdbuf();
    return read_rows(text.str());
}

// What is wrong with `from` (a file of the tree) including `to`; empty when nothing.
std::string arrow_fault(const std::vector<Row>& rows, const std::string& from, const std::string& to) {
    const Row* own_row = nullptr;
    std::string own_unit;
    int best = 0;
    for (const Row& row : rows)
        for (const std::string& unit : row.units)
            if (const auto close = closeness(unit, from); close && *close > best) {
                best = *close;
                own_row = &row;
                own_unit = unit;
            }
    if (!own_row) return "no row of docs/ARCHITECTURE.md holds for its folder";
    // Its own files: below its folder, or those its file pattern names.
    if (own_unit.ends_with('/') ? to.starts_with(named_folder(own_unit, from)) : closeness(own_unit, to).has_value())
        return "";
    for (const std::string& allowed : own_row->allowed)
        if (closeness(allowed, to)) return "";
    return own_unit + " may not include it";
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
        // The hosts stand side by side on their kit.
        {"hosts/window/event_loop.cpp", "hosts/kit/audio_output.h", true},
        {"hosts/kit/platform/directory_lock_posix.cpp", "hosts/kit/platform/directory_lock.h", true},
        {"hosts/terminal/terminal_sound_sdl.cpp", "hosts/window/audio_output.h", false},
        {"hosts/window/captures.cpp", "hosts/headless/image_files.h", false},
        {"hosts/kit/session.cpp", "hosts/window/window_host.h", false},
        {"hosts/web/web_main.cpp", "shell/program_entry.h", true},
        {"hosts/web/web_host.cpp", "shell/program_entry.h", false},
        {"hosts/window/window_host.cpp", "shell/program_entry.h", false},
        // Tools and benchmarks.
        {"tools/icons/make_icons.cpp", "hosts/kit/image_files.h", true},
        {"tools/icons/make_icons.cpp", "hosts/headless/headless_host.h", false},
        {"tools/pictures/make_pictures.cpp", "hosts/import/indexed/gif_writer.h", true},
        {"tools/pictures/make_pictures.cpp", "tools/pictures/sample_pictures.h", true},
        {"tools/font/make_font_table.cpp", "tools/pictures/sample_pictures.h", false},
        {"hosts/import/import_photo.cpp", "tools/pictures/sample_pictures.h", false},
        {"bench/input_latency.cpp", "hosts/window/window_host.h", true},
        {"bench/directory_listing.cpp", "hosts/window/window_host.h", false},
        {"tests/unit/window_host_test.cpp", "hosts/window/window_host.h", true},
        {"somewhere/new.cpp", "machine/machine.h", false},
    };
    const std::vector<Row> rows = architecture_rows();
    ASSERT_FALSE(rows.empty()) << "no table in docs/ARCHITECTURE.md";
    for (const Case& c : cases)
        EXPECT_EQ(arrow_fault(rows, c.from, c.to).empty(), c.allowed) << c.from << " -> " << c.to;
}

TEST(IncludeStack, EveryIncludeOfTheTreeFollowsTheStack) {
    const fs::path root = TANGLOO_SOURCE_DIR;
    const std::vector<Row> rows = architecture_rows();
    const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::string faults;
    int includes = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with("build") || name.starts_with(".") || name == "node_modules")) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (!it->is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        const std::string from = fs::relative(it->path(), root).generic_string();
        if (from.find('/') == std::string::npos) continue;
        std::ifstream file(it->path());
        std::string line;
        for (int number = 1; std::getline(file, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include_line)) continue;
            ++includes;
            // A bare name is a file beside the includer; a name not in the tree is the build's.
            std::string to = match[1].str();
            if (fs::exists(it->path().parent_path() / to))
                to = fs::relative(it->path().parent_path() / to, root).generic_string();
            else if (!fs::exists(root / to))
                continue;
            const std::string fault = arrow_fault(rows, from, to);
            if (!fault.empty()) faults += from + ":" + std::to_string(number) + ": " + fault + ": " + line + "\n";
        }
    }
    EXPECT_GT(includes, 1000) << "the tree's includes were not found";
    EXPECT_EQ(faults, "");
    // A row whose folder or file is gone is stale.
    for (const Row& row : rows)
        for (const std::string& unit : row.units) {
            const std::string folder = unit.substr(0, unit.find_first_of("<*"));
            EXPECT_TRUE(fs::exists(root / folder)) << "docs/ARCHITECTURE.md has a row for " << unit << ", which is gone";
        }
}

}  // namespace
