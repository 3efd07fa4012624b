// frame.h: one rendered picture of the monitor, as RGB pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/display_snapshot.h"

namespace machine {

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row-major
};

// Renders the display as the monitor shows it (text with its font, every graphics
// mode from video memory), without the mouse pointer.
Frame render_display(const VideoState& video);

// Draws the mouse driver's pointer over a frame of that display: an inverted cell in
// text modes, an arrow in graphics modes.
void draw_pointer(Frame& frame, const VideoState& video, const PointerState& pointer);

}  // namespace machine
