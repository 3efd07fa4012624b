// window_state.cpp: reading and writing the window's remembered placement.
#include "hosts/window/window_state.h"

#include "hosts/kit/whole_file_writing.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "hosts/kit/platform/player_folders.h"

namespace hosts {
namespace fs = std::filesystem;
namespace {

// A place further out than a display server's signed 16-bit coordinates is a damaged file.
constexpr int largest_coordinate = 32767;

// A missing key, text that is not a number and a value out of range all come back as nothing, so
// the caller needs a single test for each field.
std::optional<int> number(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    int out = 0;
    const auto [end, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), out);
    // Parsing stops at the first character that is no digit, so "640px" would pass as 640 without
    // the comparison of end; an empty value fails through ec.
    if (ec != std::errc{} || end != it->second.data() + it->second.size()) return std::nullopt;
    if (out < -largest_coordinate || out > largest_coordinate) return std::nullopt;
    return out;
}

}  // namespace

std::optional<fs::path> window_state_file() {
    const auto folder = platform::player_folder(platform::PlayerFolder::state);
    if (!folder) return std::nullopt;
    return *folder / "window.ini";
}

std::optional<WindowPlacement> read_window_state(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(in, line);) {
        const auto equals = line.find('=');
        // Keys and values are not trimmed: "x = 5" is stored under "x " and the lookup of "x"
        // misses it.
        if (line.empty() || line[0] == '#' || line[0] == '[' || equals == std::string::npos) continue;
        // A repeated key keeps its last value.
        values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    const auto x = number(values, "x"), y = number(values, "y");
    const auto width = number(values, "width"), height = number(values, "height");
    const auto fullscreen = values.find("fullscreen");
    // Coordinates may be negative, sides may not: number() lets through -5 or 20000, and this
    // narrows a side to 1..largest_window_side.
    const auto openable = [](const std::optional<int>& side) { return side && *side > 0 && *side <= largest_window_side; };
    // One bad field discards the whole placement. As fullscreen is written last, a file cut short
    // before it is refused here too.
    if (!x || !y || !openable(width) || !openable(height) || fullscreen == values.end() ||
        (fullscreen->second != "yes" && fullscreen->second != "no"))
        return std::nullopt;
    return WindowPlacement{*x, *y, *width, *height, fullscreen->second == "yes"};
}

// The keys and the yes/no spelling must stay in step with read_window_state, which skips the
// comment and section lines. Sizes are not checked here, only on reading.
bool write_window_state(const fs::path& file, const WindowPlacement& placement) {
    std::ostringstream out;
    out << "# Where Tangloo's window was when it was last closed; written by tangloo at\n"
           "# every close (settings that last belong in settings.ini).\n[window]\n"
        << "x=" << placement.x << "\ny=" << placement.y << "\nwidth=" << placement.width
        << "\nheight=" << placement.height << "\nfullscreen=" << (placement.fullscreen ? "yes" : "no") << "\n";
    return write_whole_file(file, out.str(), "window", ExistingFile::replace);
}

}  // namespace hosts
