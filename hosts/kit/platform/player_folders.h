// player_folders.h: the folders of the player's own where Tangloo keeps its files, as
// this system names them: XDG's directories on POSIX systems, the Known Folders on
// Windows. Each folder is Tangloo's own within the system's (".../tangloo" or
// "...\Tangloo"), not yet made.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace hosts::platform {

enum class PlayerFolder {
    settings,     // settings.ini
    state,        // the window's placement
    games,        // the game directory (high scores, saves, pictures)
    screenshots,  // F12's pictures
    recordings,   // Shift+F12's sounds
};

std::optional<std::filesystem::path> player_folder(PlayerFolder folder);

// Why player_folder(folder) has none, in words for the player ("HOME is not set").
std::string player_folder_missing(PlayerFolder folder);

}  // namespace hosts::platform
