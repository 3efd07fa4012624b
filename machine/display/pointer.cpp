// pointer.cpp: the mouse driver's pointer as drivers draw it: in text modes the cell
// under it with its attribute XORed with 77h (the default text cursor), in graphics
// modes a white arrow with a black outline, hot spot at its tip.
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

constexpr uint8_t text_cursor_xor = 0x77;

}  // namespace

void draw_pointer(Frame& frame, const VideoState& video, const PointerState& pointer) {
    if (!pointer.visible || pointer.x_range == 0 || pointer.y_range == 0 || frame.width <= 0 || frame.height <= 0) return;
    if (display::is_text_mode(video) && !video.hercules_graphics()) {
        const display::TextLayout layout = display::text_layout(video);
        const int column = int(uint32_t(pointer.x) * uint32_t(layout.columns) / pointer.x_range);
        const int row = int(uint32_t(pointer.y) * uint32_t(layout.rows) / pointer.y_range);
        if (column < 0 || column >= layout.columns || row < 0 || row >= layout.rows) return;
        const uint8_t character = display::text_byte(video, layout, column, row, 0);
        const uint8_t attribute = display::text_byte(video, layout, column, row, 1);
        display::paint_cell(frame, layout, column, row, character, uint8_t(attribute ^ text_cursor_xor));
        return;
    }
    const int left = int(uint32_t(pointer.x) * uint32_t(frame.width) / pointer.x_range);
    const int top = int(uint32_t(pointer.y) * uint32_t(frame.height) / pointer.y_range);
    for (int dy = 0; dy < int(arrow.size()); ++dy) {
        const int y = top + dy;
        if (y < 0 || y >= frame.height) continue;
        for (int dx = 0; dx < int(arrow[size_t(dy)].size()); ++dx) {
            const int x = left + dx;
            if (x < 0 || x >= frame.width) continue;
            const char c = arrow[size_t(dy)][size_t(dx)];
            if (c == 'X') frame.pixels[size_t(y) * size_t(frame.width) + size_t(x)] = 0x000000;
            else if (c == 'o') frame.pixels[size_t(y) * size_t(frame.width) + size_t(x)] = 0xFFFFFF;
        }
    }
}

}  // namespace machine
