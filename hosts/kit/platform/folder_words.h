// folder_words.h: how --help and the settings file's explanations name the player's
// folders on this system (player_folders.h finds them). Both systems' words are here,
// chosen at compile time, because the option table they go into is built then.
#pragma once

#include <string_view>

namespace hosts::platform {

#ifdef _WIN32
// Gives the option help and settings file text that names the player's folders, with one set of
// constants compiled per system. Both branches define the same names, so a constant added or
// renamed in one needs its twin in the other. The wording repeats by hand what player_folder
// computes, so a change to a default folder there has to be made here too. The line breaks are
// part of the literals.
inline constexpr std::string_view game_directory_help =
    "game directory: drive C: and the starting directory\n"
    "(default: Tangloo in Saved Games, or in Documents,\n"
    "made and given the manual and pictures on first use)";
inline constexpr std::string_view game_directory_explanation =
    "The game directory: drive C:, where the high scores, the manual and the pictures\n"
    "are (an existing folder; default: Tangloo in your Saved Games).";
// Doubled backslashes are C++ escapes; the player reads C:\Users\player\Saved Games\Tangloo.
inline constexpr std::string_view game_directory_example = "dir = C:\\Users\\player\\Saved Games\\Tangloo";
inline constexpr std::string_view settings_file_help =
    "the settings file (default: settings.ini in\n"
    "%APPDATA%\\Tangloo, written with its explanations\n"
    "on first use; a headless run reads none unless\n"
    "named); the command line wins";
// Unlike the other texts here, this one carries its own indentation and ends with a line break.
inline constexpr std::string_view capture_keys_help =
    "  F12                    screenshot (PNG) into Tangloo in your Pictures\n"
    "  Shift+F12              start and stop recording the sound (WAV) into\n"
    "                         Tangloo in your Music\n";
#else
// The second path applies when XDG_DATA_HOME is unset, empty or relative, since player_folder then
// falls back to HOME.
inline constexpr std::string_view game_directory_help =
    "game directory: drive C: and the starting directory\n"
    "(default: $XDG_DATA_HOME/tangloo or\n"
    "~/.local/share/tangloo, made and given the manual\n"
    "and pictures on first use)";
inline constexpr std::string_view game_directory_explanation =
    "The game directory: drive C:, where the high scores, the manual and the pictures\n"
    "are (an existing directory; default: $XDG_DATA_HOME/tangloo).";
inline constexpr std::string_view game_directory_example = "dir = /home/player/tangloo";
inline constexpr std::string_view settings_file_help =
    "the settings file (default: settings.ini in\n"
    "$XDG_CONFIG_HOME/tangloo or ~/.config/tangloo, written\n"
    "with its explanations on first use; a headless run\n"
    "reads none unless named); the command line wins";
// The desktop's directory comes from XDG_PICTURES_DIR or XDG_MUSIC_DIR, in the environment or in
// user-dirs.dirs; the paths under ~ are the last resort.
inline constexpr std::string_view capture_keys_help =
    "  F12                    screenshot (PNG) into ~/Pictures/Tangloo (or the\n"
    "                         desktop's pictures directory)\n"
    "  Shift+F12              start and stop recording the sound (WAV) into\n"
    "                         ~/Music/Tangloo (or the desktop's music directory)\n";
#endif

}  // namespace hosts::platform
