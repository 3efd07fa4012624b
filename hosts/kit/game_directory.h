// game_directory.h: where a player's run keeps HISCORES and finds its manual and
// pictures when no --dir is given: a directory of the player's own, filled from the
// copy that came with the executable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hosts {

constexpr const char* manual_file_name = "GAMEDOCS.DOC";
constexpr const char* pictures_directory_name = "PICTURES";

// $XDG_DATA_HOME/tangloo, else $HOME/.local/share/tangloo; none without either.
std::optional<std::filesystem::path> player_game_directory();

// This executable's own path (argv[0] when the system does not say), empty if unknown.
std::filesystem::path executable_path(const char* argv0);

// Where an installed copy keeps its game files, relative to the executable's
// directory: the build says, from the directories it installs into.
#ifndef TANGLOO_INSTALLED_DATA_FROM_BINARY
#define TANGLOO_INSTALLED_DATA_FROM_BINARY "../share/tangloo"
#endif
constexpr const char* installed_data_from_binary = TANGLOO_INSTALLED_DATA_FROM_BINARY;

// The game files that came with the executable: `game/` beside it in a build tree,
// the installed data directory in an installed copy; those that exist, in that order.
std::vector<std::filesystem::path> shipped_game_directories(const std::filesystem::path& executable);

// Copies GAMEDOCS.DOC and the PICTURES tree from `sources` into `target` wherever
// the target lacks them; never overwrites a file that is there. False when the
// target could not be made.
bool fill_game_directory(const std::filesystem::path& target, const std::vector<std::filesystem::path>& sources);

// The game directory for a run without --dir: the player's directory, made and
// filled as needed; the current directory when there is none to be had, and then
// `fallback_reason` says why (it stays empty otherwise).
std::string default_game_directory(const char* argv0, std::string& fallback_reason);

}  // namespace hosts
