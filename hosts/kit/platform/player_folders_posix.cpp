// player_folders_posix.cpp: the player's folders by the XDG base directory rules (an
// absolute XDG_*_HOME, else the defaults under HOME) and, for pictures and music, the
// desktop's user-dirs.dirs.
#include "hosts/kit/platform/player_folders.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace hosts::platform {
namespace fs = std::filesystem;
namespace {

// Relative values are ignored, as the XDG rules ask.
std::optional<fs::path> absolute_from_environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value || !fs::path(value).is_absolute()) return std::nullopt;
    return fs::path(value);
}

// The directory user-dirs.dirs gives `name` (lines such as XDG_PICTURES_DIR="$HOME/Pictures").
std::optional<fs::path> from_user_dirs(const fs::path& home, std::string_view name) {
    const fs::path config = absolute_from_environment("XDG_CONFIG_HOME").value_or(home / ".config");
    std::ifstream in(config / "user-dirs.dirs");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(name, 0) != 0 || line.size() < name.size() + 3 || line[name.size()] != '=') continue;
        std::string value = line.substr(name.size() + 1);
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) return home / fs::path(value.substr(5)).relative_path();
        if (fs::path(value).is_absolute()) return fs::path(value);
    }
    return std::nullopt;
}

// A base directory: its variable, else its place under HOME.
std::optional<fs::path> base_directory(const char* variable, const fs::path& under_home) {
    if (auto direct = absolute_from_environment(variable)) return direct;
    if (auto home = absolute_from_environment("HOME")) return *home / under_home;
    return std::nullopt;
}

// A desktop directory: its variable, else user-dirs.dirs, else its place under HOME.
std::optional<fs::path> desktop_directory(const char* variable, const char* under_home) {
    if (auto direct = absolute_from_environment(variable)) return direct;
    const auto home = absolute_from_environment("HOME");
    if (!home) return std::nullopt;
    if (auto listed = from_user_dirs(*home, variable)) return listed;
    return *home / under_home;
}

}  // namespace

std::optional<fs::path> player_folder(PlayerFolder folder) {
    std::optional<fs::path> base;
    const char* name = "tangloo";  // the desktop's own folders take the name as it is shown
    switch (folder) {
        case PlayerFolder::settings: base = base_directory("XDG_CONFIG_HOME", ".config"); break;
        case PlayerFolder::state: base = base_directory("XDG_STATE_HOME", fs::path(".local") / "state"); break;
        case PlayerFolder::games: base = base_directory("XDG_DATA_HOME", fs::path(".local") / "share"); break;
        case PlayerFolder::screenshots:
            base = desktop_directory("XDG_PICTURES_DIR", "Pictures");
            name = "Tangloo";
            break;
        case PlayerFolder::recordings:
            base = desktop_directory("XDG_MUSIC_DIR", "Music");
            name = "Tangloo";
            break;
    }
    if (!base) return std::nullopt;
    return *base / name;
}

std::string player_folder_missing(PlayerFolder folder) {
    switch (folder) {
        case PlayerFolder::settings: return "neither XDG_CONFIG_HOME nor HOME names a directory";
        case PlayerFolder::state: return "neither XDG_STATE_HOME nor HOME names a directory";
        case PlayerFolder::games: return "neither XDG_DATA_HOME nor HOME names a directory";
        case PlayerFolder::screenshots:
        case PlayerFolder::recordings: return "no home directory";
    }
    return "no home directory";
}

}  // namespace hosts::platform
