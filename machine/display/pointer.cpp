// pointer.cpp: the mouse driver's pointer as drivers draw it: in text modes the cell
// under it with its attribute XORed with 77h (the default text cursor), in graphics
// modes a white arrow with a black outline, hot spot at its tip.
#include <algorithm>
#include <array>
#include <string_view>

#include "machine/display/render_modes.h"

namespace machine {
namespace {

// 'X' outline, 'o' fill, anything else transparent.
constexpr std::array<std::string_view, 16> arrow = {
    "X          ",
    "XX         ",
    "XoX        ",
    "XooX       ",
    "XoooX      ",
    "XooooX     ",
    "XoooooX    ",
    "XooooooX   ",
    "XoooooooX  ",
    "XooooooooX ",
    "XooooXXXXX ",
    "XooXooX    ",
    "XoX XooX   ",
    "XX  XooX   ",
    "X    XooX  ",
    "     XXXX  ",
};

// Flips the three low colour bits of foreground and background, leaving intensity and blink alone:
// 07h becomes 70h.
constexpr uint8_t text_cursor_xor = 0x77;

}  // namespace

// The frame must already hold the picture of this same video state, because the arrow's overlay
// copies pixels from it. Every early return hands back a width of 0, which shown() reports as
// nothing to draw.
PointerOverlay pointer_overlay(const Frame& frame, const VideoState& video, const PointerState& pointer) {
    PointerOverlay overlay;
    // The ranges are divisors below, so zero has to be ruled out first.
    if (!pointer.visible || pointer.x_range == 0 || pointer.y_range == 0 || frame.width <= 0 || frame.height <= 0) return overlay;
    if (display::is_text_mode(video) && !video.hercules_graphics()) {
        const display::TextLayout layout = display::text_layout(video);
        // Scales driver coordinates to cells: x 320 of 640 in 80 columns is column 40.
        const int column = int(uint32_t(pointer.x) * uint32_t(layout.columns) / pointer.x_range);
        const int row = int(uint32_t(pointer.y) * uint32_t(layout.rows) / pointer.y_range);
        // A coordinate equal to its range lands one past the last cell and is dropped here.
        if (column < 0 || column >= layout.columns || row < 0 || row >= layout.rows) return overlay;
        const uint8_t character = display::text_byte(video, layout, column, row, 0);
        const uint8_t attribute = display::text_byte(video, layout, column, row, 1);
        // A frame just one cell in size lets paint_cell draw at column 0, row 0; its 16 scanlines
        // match 400 / 25.
        Frame cell{layout.cell_width, frame.height / layout.rows, {}};
        cell.pixels.resize(size_t(cell.width) * size_t(cell.height));
        display::paint_cell(cell, layout, 0, 0, character, uint8_t(attribute ^ text_cursor_xor));
        return {column * cell.width, row * cell.height, cell.width, cell.height, std::move(cell.pixels)};
    }
    // The same scaling to pixels: x 639 of 640 on a 320-pixel frame is 319.
    const int left = int(uint32_t(pointer.x) * uint32_t(frame.width) / pointer.x_range);
    const int top = int(uint32_t(pointer.y) * uint32_t(frame.height) / pointer.y_range);
    // The tip is the top left corner, so the arrow is cut only at the right and bottom: at left
    // 319 of 320, one column remains.
    const int width = std::min(int(arrow[0].size()), frame.width - left);
    const int height = std::min(int(arrow.size()), frame.height - top);
    if (left < 0 || top < 0 || width <= 0 || height <= 0) return overlay;
    overlay = {left, top, width, height, std::vector<uint32_t>(size_t(width) * size_t(height))};
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            const char c = arrow[size_t(dy)][size_t(dx)];
            uint32_t& out = overlay.pixels[size_t(dy) * size_t(width) + size_t(dx)];
            // Transparent places take the frame's pixel, which makes the overlay an opaque
            // rectangle that goes stale once the frame beneath it changes.
            out = frame.pixels[size_t(top + dy) * size_t(frame.width) + size_t(left + dx)];
            if (c == 'X') out = 0x000000;
            else if (c == 'o') out = 0xFFFFFF;
        }
    }
    return overlay;
}

// Copies row by row because the two pictures differ in width; an empty overlay has height 0 and
// copies nothing.
void draw_overlay(Frame& frame, const PointerOverlay& overlay) {
    for (int dy = 0; dy < overlay.height; ++dy)
        std::copy_n(&overlay.pixels[size_t(dy) * size_t(overlay.width)], overlay.width,
                    &frame.pixels[size_t(overlay.y + dy) * size_t(frame.width) + size_t(overlay.x)]);
}

// This overwrites the pixels under the pointer, so moving it later needs a freshly painted frame.
void draw_pointer(Frame& frame, const VideoState& video, const PointerState& pointer) {
    draw_overlay(frame, pointer_overlay(frame, video, pointer));
}

}  // namespace machine
