// picture.h: the one 320 x 200 picture of the system, its palette, and its conversion
// into the selected adapter's own screen format.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/video_adapter.h"

namespace graphics {

constexpr int picture_width = 320;
constexpr int picture_height = 200;
constexpr size_t picture_bytes = 64000;
constexpr size_t palette_entries = 256;
constexpr size_t palette_bytes = 768;

// Which kind of file the picture came from last.
namespace source_format {
constexpr int16_t none = -1;
constexpr int16_t gif = 0;
constexpr int16_t iff = 1;
constexpr int16_t pcx = 2;
constexpr int16_t jigsaw = 3;
}  // namespace source_format

struct Picture {
    // One palette index per pixel while a reader fills it, then the adapter format.
    std::array<uint8_t, picture_bytes> pixels{};
    // Entry i: red 3i, green 3i + 1, blue 3i + 2; 8-bit, or 6-bit DAC values on VGA.
    std::array<uint8_t, palette_bytes> palette{};
    uint16_t colour_count = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    int16_t source_format = source_format::none;
};

// The picture the Jigsaw plays with, alive for the whole run.
Picture& picture();

using Palette4 = std::array<uint8_t, 12>;
using Palette16 = std::array<uint8_t, 48>;
// Black, cyan, magenta, white.
extern const Palette4 cga_palette;
// The sixteen standard colours as the colour matching sees them.
extern const Palette16 sixteen_colour_palette;

// Matches every used palette entry to an adapter colour and replaces each pixel by its
// match; nothing on VGA.
void reduce_colours();
void reduce_colours(Picture& target, VideoAdapter adapter);
// One byte per (reduced) pixel into the adapter format, in place; nothing on VGA.
void pack_for_adapter();
void pack_for_adapter(Picture& target, VideoAdapter adapter);

// Bytes of one picture row in the adapter format (40, 80, 160, 160, 320).
size_t packed_row_bytes(VideoAdapter adapter);
// One packed row back into 320 pixels of one byte each.
void unpack_row(VideoAdapter adapter, const uint8_t* packed, uint8_t* pixels_out);

// Every palette byte shifted right by 2: 8-bit components to 6-bit DAC values.
void palette_to_dac(Picture& target);

}  // namespace graphics
