// window_geometry.h: where the window opens and how large, from the screens there
// are, the scale asked for and the place it was last left. Apart from SDL, so that
// a window can be opened at the same place before SDL's video has started (only
// SDL's "centred" position is SDL's).
#pragma once

#include <optional>
#include <vector>

#include "hosts/window/picture_scaler.h"
#include "hosts/window/window_state.h"

namespace window {

struct ScreenLayout {
    Rect first;                // the first screen
    Rect first_usable;         // the part of it windows may take (without panels and docks)
    std::vector<Rect> screens;  // every screen
};

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int scale = 0;  // the scale asked for, lowered to what the screen holds (0: fit the window)
    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// `scale` 0 opens the window as large as whole halves of 640 x 480 allow on the first
// screen, at most twice; N opens it at N times as far as the screen holds it. A
// `placement` gives the size, and the place too when it is on a screen there is now
// (its x or y SDL_WINDOWPOS_CENTERED: centred). Otherwise centred on the first screen.
WindowGeometry window_geometry(int scale, const std::optional<hosts::WindowPlacement>& placement,
                               const ScreenLayout& layout);

}  // namespace window
