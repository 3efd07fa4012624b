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
    friend bool operator==(const Frame&, const Frame&) = default;
};

// Renders the display as the monitor shows it (text with its font, every graphics
// mode from video memory), without the mouse pointer.
Frame render_display(const VideoState& video);

// The mouse driver's pointer over a frame of that display, as a small picture of its
// own: an inverted cell in text modes, an arrow in graphics modes. A host can draw it
// over the frame without painting the frame again.
struct PointerOverlay {
    int x = 0;  // frame pixels; the overlay lies inside the frame
    int y = 0;
    int width = 0;  // 0: no pointer to draw
    int height = 0;
    std::vector<uint32_t> pixels;  // width x height, row-major
    bool shown() const { return width > 0 && height > 0; }
    friend bool operator==(const PointerOverlay&, const PointerOverlay&) = default;
};
PointerOverlay pointer_overlay(const Frame& frame, const VideoState& video, const PointerState& pointer);
void draw_overlay(Frame& frame, const PointerOverlay& overlay);

// Draws the pointer into the frame itself.
void draw_pointer(Frame& frame, const VideoState& video, const PointerState& pointer);

}  // namespace machine
