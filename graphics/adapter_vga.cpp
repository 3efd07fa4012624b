// adapter_vga.cpp: the VGA (and MCGA) variant: BIOS mode 13h, one byte per pixel, the
// picture's own palette in the DAC.
#include "graphics/adapter_handlers.h"
#include "graphics/screen_layout.h"
#include "pc/memory.h"
#include "pc/video_bios.h"

namespace graphics {
namespace {

constexpr uint16_t vga_segment = 0xA000;
constexpr uint16_t row_bytes = picture_width;
constexpr ScreenLayout layout{vga_segment, 0, 1, row_bytes, row_bytes, 1};

void enter() { pc::video_bios::set_mode(0x13); }

void load_dac(const Picture& source) { pc::video_bios::set_dac_block(0, 256, source.palette.data()); }

void show(const Picture& source, int set_palette) {
    if (set_palette == 1) load_dac(source);
    pc::copy_to_pc({vga_segment, 0}, source.pixels.data(), picture_bytes);
}

void piece(const Picture& source, const PieceRects& rects) { copy_piece_to_screen(layout, source, rects); }

void swap(Picture& target, const PieceRects& rects) { swap_buffer_rects(target, rects, row_bytes, 1, 1, 0); }

// Colour c becomes 255 - c.
void invert(uint16_t x, uint16_t y) { xor_screen_byte(layout, x, y, 0xFF); }

// The DAC shows the palette itself: nothing to match or pack.
uint8_t match(uint8_t, uint8_t, uint8_t) { return 0; }
void pack(const uint8_t*, uint8_t*) {}

void unpack(const uint8_t* packed, uint8_t* pixels) {
    for (int i = 0; i < row_bytes; ++i) pixels[i] = packed[i];
}

}  // namespace

const AdapterHandlers vga_handlers{
    .screen = {vga_segment, 0},
    .packed_row_bytes = row_bytes,
    .enter_graphics = enter,
    .show_picture = show,
    .set_display_palette = load_dac,
    .show_piece = piece,
    .swap_piece_rects = swap,
    .xor_pixel = invert,
    .match_colour = match,
    .pack_row = pack,
    .unpack_row = unpack,
    .converts = false,
};

}  // namespace graphics
