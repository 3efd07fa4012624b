// import_hand_over.h: the photo import is a program of its own, tangloo-import,
// installed beside tangloo; `tangloo import ...` and a photo dropped on the window
// hand their work over to it.
#pragma once

#include <filesystem>
#include <string>

namespace hosts {

// tangloo-import beside the running executable (`argv0` when the system does not say).
std::filesystem::path import_program(const char* argv0);

// `tangloo import ARGS...`: becomes tangloo-import; returns a status only when it
// could not, having said why.
int hand_over_import(int argc, char** argv);

// Imports one photo into the game directory's PICTURES, the import's own messages
// (what it wrote, or why it could not) going to this process's standard error. True
// when it was imported.
bool import_dropped_photo(const std::filesystem::path& photo, const std::filesystem::path& game_directory);

}  // namespace hosts
