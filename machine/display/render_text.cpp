// render_text.cpp: the text modes: 8 x 16 glyphs, colour or monochrome attributes,
// and the hardware cursor.
#include <algorithm>

#include "machine/display/font_8x16.h"
#include "machine/display/palette.h"
#include "machine/display/render_modes.h"
#include "pc/memory.h"

namespace machine::display {
namespace {

constexpr uint32_t text_segment_bytes = 0x8000;
constexpr int glyph_height = 16;
constexpr int underline_scanline = 14;

struct CellColours {
    uint32_t foreground = 0;
    uint32_t background = 0;
    bool underline = false;
};

// Monochrome attributes: 00h, 08h, 80h, 88h blank; x0h with a grey background reverse
// video; foreground 1 underlined; bit 3 intensified.
CellColours mono_colours(uint8_t attribute) {
    const uint8_t foreground = attribute & 0x07;
    const uint8_t background = (attribute >> 4) & 0x07;
    const uint32_t lit = (attribute & 0x08) ? mono_bright : mono_normal;
    if (foreground == 0 && background == 7) return {0x000000, mono_normal, false};
    if (foreground == 0) return {0x000000, 0x000000, false};
    return {lit, 0x000000, foreground == 1};
}

// Colour attributes: low nibble foreground, bits 4-6 background; bit 7 (blink) is shown
// as steady text.
CellColours colour_colours(uint8_t attribute) {
    return {text_palette[attribute & 0x0F], text_palette[(attribute >> 4) & 0x07], false};
}

}  // namespace

bool is_text_mode(const VideoState& video) { return video.bios_mode <= 3 || video.bios_mode == 7; }

TextLayout text_layout(const VideoState& video) {
    TextLayout layout;
    layout.mono = video.bios_mode == 7;
    layout.columns = video.bios_mode <= 1 ? 40 : 80;
    layout.cell_width = 640 / layout.columns;
    layout.base = pc::FarPtr{pc::text_segment(video.bios_mode), 0}.linear();
    layout.page_offset_bytes = video.page_offset_bytes;
    return layout;
}

// Byte 0 (character) or 1 (attribute) of a cell; the address wraps inside the segment.
uint8_t text_byte(const VideoState& video, const TextLayout& layout, int column, int row, int which) {
    const uint32_t offset = (uint32_t(layout.page_offset_bytes) + uint32_t(row * layout.columns + column) * 2 + uint32_t(which)) %
                            text_segment_bytes;
    return video.memory[layout.base + offset - video_memory_base];
}

void paint_cell(Frame& frame, const TextLayout& layout, int column, int row, uint8_t character, uint8_t attribute) {
    const CellColours colours = layout.mono ? mono_colours(attribute) : colour_colours(attribute);
    const auto& glyph = font_8x16[character];
    const int stretch = layout.cell_width / 8;
    const int left = column * layout.cell_width;
    for (int line = 0; line < glyph_height; ++line) {
        uint8_t bits = glyph[size_t(line)];
        if (colours.underline && line == underline_scanline) bits = 0xFF;
        uint32_t* out = &frame.pixels[size_t(row * glyph_height + line) * size_t(frame.width) + size_t(left)];
        // Each of the glyph's eight columns `stretch` pixels wide; a ninth column (of a
        // nine-pixel cell) stays background.
        for (int bit = 0; bit < 8; ++bit, bits = uint8_t(bits << 1)) {
            const uint32_t colour = (bits & 0x80) ? colours.foreground : colours.background;
            for (int k = 0; k < stretch; ++k) *out++ = colour;
        }
        std::fill(out, out + (layout.cell_width - 8 * stretch), colours.background);
    }
}

void paint_text(Frame& frame, const VideoState& video, int first_row, int end_row) {
    const TextLayout layout = text_layout(video);
    // A Hercules card in text mode with its display switched off shows nothing.
    if (layout.mono && (video.hercules.mode_control & 0x08) == 0) {
        std::fill(frame.pixels.begin() + ptrdiff_t(first_row * glyph_height * frame.width),
                  frame.pixels.begin() + ptrdiff_t(end_row * glyph_height * frame.width), 0x000000);
        return;
    }
    for (int row = first_row; row < end_row; ++row)
        for (int column = 0; column < layout.columns; ++column)
            paint_cell(frame, layout, column, row, text_byte(video, layout, column, row, 0), text_byte(video, layout, column, row, 1));

    // The cursor: scanlines start..end of the adapter's cell (8 lines on colour cards,
    // 14 on monochrome ones) stretched to the 16-line font, in the cell's foreground
    // colour. A start past the end (a split cursor) is not shown.
    if (video.cursor_row < first_row || video.cursor_row >= end_row || !text_cursor_shown(video)) return;
    const int cell_lines = layout.mono ? 14 : 8;
    const int start = video.cursor_start & 0x1F;
    const int end = std::min(video.cursor_end & 0x1F, cell_lines - 1);
    const uint8_t attribute = text_byte(video, layout, video.cursor_column, video.cursor_row, 1);
    const uint32_t colour = layout.mono ? mono_colours(attribute).foreground : colour_colours(attribute).foreground;
    const int last_line = (end + 1) * glyph_height / cell_lines - 1;
    for (int line = start * glyph_height / cell_lines; line <= last_line; ++line) {
        uint32_t* out = &frame.pixels[size_t(video.cursor_row * glyph_height + line) * size_t(frame.width) +
                                      size_t(video.cursor_column * layout.cell_width)];
        std::fill(out, out + layout.cell_width, colour);
    }
}

bool text_cursor_shown(const VideoState& video) {
    const TextLayout layout = text_layout(video);
    if (video.cursor_hidden() || video.cursor_row >= layout.rows || video.cursor_column >= layout.columns) return false;
    const int cell_lines = layout.mono ? 14 : 8;
    return (video.cursor_start & 0x1F) <= std::min(video.cursor_end & 0x1F, cell_lines - 1);
}

void shown_text_bytes(const VideoState& video, std::vector<uint8_t>& out) {
    const TextLayout layout = text_layout(video);
    const uint32_t page_bytes = uint32_t(layout.rows * layout.columns * 2);
    if (layout.page_offset_bytes + page_bytes <= text_segment_bytes) {  // the page does not wrap
        const uint8_t* page = &video.memory[layout.base + layout.page_offset_bytes - video_memory_base];
        out.insert(out.end(), page, page + page_bytes);
        return;
    }
    for (int row = 0; row < layout.rows; ++row)
        for (int column = 0; column < layout.columns; ++column)
            for (int which = 0; which < 2; ++which) out.push_back(text_byte(video, layout, column, row, which));
}

}  // namespace machine::display
