// start_up_notes.h: what a player should hear about the game directory before a run:
// that nothing will be kept there, or where the manual and pictures it lacks are.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hosts {

// Notes on `game` (drive C:), given the shipped copies of the game files.
std::vector<std::string> game_directory_notes(const std::filesystem::path& game,
                                              const std::vector<std::filesystem::path>& shipped);

}  // namespace hosts
