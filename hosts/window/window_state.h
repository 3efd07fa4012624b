// window_state.h: where the window was when the player last left it (its place, its
// size, fullscreen or not), kept apart from the hand-edited settings in the XDG state
// directory and given back to the next run's window.
#pragma once

#include <filesystem>
#include <optional>

namespace hosts {

struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The widest and tallest a window can be opened (SDL refuses more).
constexpr int largest_window_side = 16384;

// $XDG_STATE_HOME/tangloo/window.ini, else ~/.local/state/tangloo/window.ini.
std::optional<std::filesystem::path> window_state_file();

// Nothing when the file is missing, is not one this program wrote whole, or holds a
// size no window can have.
std::optional<WindowPlacement> read_window_state(const std::filesystem::path& file);
// Written beside and moved in whole; false when it could not be.
bool write_window_state(const std::filesystem::path& file, const WindowPlacement& placement);

}  // namespace hosts
