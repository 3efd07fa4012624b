// window_geometry.cpp: the window's first place and size.
#include "hosts/window/window_geometry.h"

#include <SDL.h>

#include <algorithm>

#include "hosts/window/window_scale.h"

namespace window {
namespace {

// Whether a window at `wanted` would be seen on one of `screens`: a monitor may have
// gone since the window was last there.
bool on_a_screen(const Rect& wanted, const std::vector<Rect>& screens) {
    return std::any_of(screens.begin(), screens.end(), [&wanted](const Rect& screen) {
        // The overlap is negative when the two lie apart. A window at x 1900, 640 wide, overlaps a
        // screen spanning 0 to 1920 by only 20 and does not count. Each screen is judged alone;
        // overlaps are not added up.
        const int w = std::min(wanted.x + wanted.w, screen.x + screen.w) - std::max(wanted.x, screen.x);
        const int h = std::min(wanted.y + wanted.h, screen.y + screen.h) - std::max(wanted.y, screen.y);
        return w >= 64 && h >= 64;
    });
}

}  // namespace

WindowGeometry window_geometry(int scale, const std::optional<hosts::WindowPlacement>& placement,
                               const ScreenLayout& layout) {
    const Rect& usable = layout.first_usable;
    WindowGeometry g;
    g.scale = scale > 0 ? fitting_scale(scale, usable.w, usable.h) : 0;
    g.width = picture_base_width * std::max(g.scale, 1);
    g.height = picture_base_height * std::max(g.scale, 1);
    // Steps down from 1280 x 960 to 960 x 720 to 640 x 480. The last is taken without a test, so a
    // tiny screen still gets a window.
    if (g.scale == 0) {
        g.width = picture_base_width * 2;
        g.height = picture_base_height * 2;
        if (usable.w < g.width || usable.h < g.height + title_bar_allowance) {
            g.width = picture_base_width * 3 / 2;
            g.height = picture_base_height * 3 / 2;
            if (usable.w < g.width || usable.h < g.height + title_bar_allowance) {
                g.width = picture_base_width;
                g.height = picture_base_height;
            }
        }
    }
    // The saved size replaces the one worked out above, but g.scale stays as it was. The floor is
    // 320 x 240.
    if (placement) {
        g.width = std::max(placement->width, picture_base_width / 2);
        g.height = std::max(placement->height, picture_base_height / 2);
    }
    g.x = layout.first.x + (layout.first.w - g.width) / 2;
    g.y = layout.first.y + (layout.first.h - g.height) / 2;
    // A centred y needs no test of its own: SDL's marker is a huge coordinate, so the overlap test
    // fails and the centred place stands.
    if (placement && !SDL_WINDOWPOS_ISCENTERED(placement->x) &&
        on_a_screen({placement->x, placement->y, g.width, g.height}, layout.screens)) {
        g.x = placement->x;
        g.y = placement->y;
    }
    return g;
}

}  // namespace window
