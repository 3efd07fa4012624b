// capture_files.h: where the window's screenshots and sound recordings go: the
// player's pictures and music directories (as the XDG user directories name them),
// each file under a new name from the time it was taken.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace hosts {

enum class CaptureKind { screenshot, recording };

// $XDG_PICTURES_DIR (screenshots) or $XDG_MUSIC_DIR (recordings), from the
// environment or user-dirs.dirs in the config directory, else ~/Pictures or ~/Music,
// with a Tangloo folder inside; none without HOME.
std::optional<std::filesystem::path> capture_directory(CaptureKind kind);

// A name in `directory` that no file has yet: tangloo-YYYYMMDD-HHMMSS.png (or .wav),
// with -2, -3 ... when one was taken within the same second.
std::filesystem::path new_capture_file(const std::filesystem::path& directory, CaptureKind kind, std::time_t when);

}  // namespace hosts
