// adapter_cga.cpp: the CGA variant: BIOS mode 04h, two banks, two bits per pixel.
#include "graphics/adapter_handlers.h"
#include "graphics/screen_layout.h"
#include "pc/video_bios.h"

namespace graphics {
namespace {

// Fills the adapter table for CGA graphics with small functions that add the CGA numbers to shared
// copying and swapping code. Screen work goes through one layout, while packed rows in memory hold
// 80 bytes of four pixels, 320 pixels in all.
constexpr uint16_t cga_segment = 0xB800;
constexpr uint16_t packed_bytes = 80;
constexpr ScreenLayout layout{cga_segment, 0, 2, packed_bytes, packed_bytes, 4};

void enter() { pc::video_bios::set_mode(0x04); }

void show(const Picture& source, int) {
    copy_piece_to_screen(layout, source, {0, 0, 0, 0, picture_width, picture_height});
}

// Does nothing: colours are matched to the four of cga_palette instead.
void no_palette(const Picture&) {}

void piece(const Picture& source, const PieceRects& rects) { copy_piece_to_screen(layout, source, rects); }

// Works on the picture in memory, not on the screen.
void swap(Picture& target, const PieceRects& rects) { swap_buffer_rects(target, rects, packed_bytes, 4, 1, 0); }

// Colour c becomes c XOR 3.
void invert(uint16_t x, uint16_t y) { xor_screen_byte(layout, x, y, uint8_t(0xC0 >> (2 * (x % 4)))); }

// Returns an index from 0 to 3, which fits the two bits of a pixel.
uint8_t match(uint8_t red, uint8_t green, uint8_t blue) {
    return nearest_colour(cga_palette.data(), 4, red, green, blue);
}

void pack(const uint8_t* pixels, uint8_t* packed) {
    for (int i = 0; i < packed_bytes; ++i) {
        const uint8_t* p = pixels + 4 * i;
        // The leftmost pixel takes the top two bits: 1, 2, 3, 0 pack to 0x6C. The masks keep
        // larger values from spilling into the neighbouring pixels.
        packed[i] = uint8_t((p[0] & 3) << 6 | (p[1] & 3) << 4 | (p[2] & 3) << 2 | (p[3] & 3));
    }
}

// The reverse of pack: shifts of 6, 4, 2 and 0 turn 0x6C back into 1, 2, 3, 0, one byte per pixel.
void unpack(const uint8_t* packed, uint8_t* pixels) {
    for (int i = 0; i < packed_bytes; ++i)
        for (int j = 0; j < 4; ++j) pixels[4 * i + j] = (packed[i] >> (6 - 2 * j)) & 3;
}

}  // namespace

// Designated initialisers must follow the order in which the struct declares its members.
const AdapterHandlers cga_handlers{
    .screen = {cga_segment, 0},
    .packed_row_bytes = packed_bytes,
    .enter_graphics = enter,
    .show_picture = show,
    .set_display_palette = no_palette,
    .show_piece = piece,
    .swap_piece_rects = swap,
    .xor_pixel = invert,
    .match_colour = match,
    .pack_row = pack,
    .unpack_row = unpack,
    .converts = true,
};

}  // namespace graphics
