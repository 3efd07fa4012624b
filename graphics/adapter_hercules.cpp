// adapter_hercules.cpp: the Hercules variant: 720 x 348 in four banks, the picture
// unscaled in the middle, one bit per pixel.
#include <array>

#include "graphics/adapter_handlers.h"
#include "graphics/screen_layout.h"
#include "pc/memory.h"
#include "pc/ports.h"

namespace graphics {
namespace {

constexpr uint16_t hercules_segment = 0xB000;
// Screen pixel (200, 72): 18 rows of 90 bytes plus 25 bytes, in bank 0.
constexpr uint16_t picture_origin_bytes = 1645;
constexpr uint16_t screen_row_bytes = 90;
constexpr uint16_t packed_bytes = 40;
constexpr uint16_t bank_clear_bytes = 7830;  // 87 rows of 90 bytes

constexpr ScreenLayout layout{hercules_segment, picture_origin_bytes, 4, screen_row_bytes, packed_bytes, 8};

// 6845 registers 0-11 for 720 x 348 graphics.
constexpr std::array<uint8_t, 12> graphics_crtc = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                                   0x57, 0x57, 0x02, 0x03, 0x00, 0x00};

void enter() {
    pc::out8(pc::port::hercules_configuration, 0x03);  // graphics allowed, both pages
    pc::out8(pc::port::hercules_mode_control, 0x02);   // graphics, display off
    for (uint8_t r = 0; r < graphics_crtc.size(); ++r) {
        pc::out8(pc::port::hercules_crtc_index, r);
        pc::out8(pc::port::hercules_crtc_data, graphics_crtc[r]);
    }
    pc::fill_pc({hercules_segment, 0}, 0, 0x8000);
    pc::out8(pc::port::hercules_mode_control, 0x0A);  // graphics, display on, page 0
    for (uint16_t bank = 0; bank < 4; ++bank) pc::fill_pc({hercules_segment, uint16_t(bank * bank_bytes)}, 0, bank_clear_bytes);
}

void show(const Picture& source, int) {
    copy_piece_to_screen(layout, source, {0, 0, 0, 0, picture_width, picture_height});
}

void no_palette(const Picture&) {}

void piece(const Picture& source, const PieceRects& rects) { copy_piece_to_screen(layout, source, rects); }

void swap(Picture& target, const PieceRects& rects) { swap_buffer_rects(target, rects, packed_bytes, 8, 1, 0); }

void invert(uint16_t x, uint16_t y) { xor_screen_byte(layout, x, y, uint8_t(0x80 >> (x % 8))); }

// Lit when at least two of the three components are bright.
uint8_t match(uint8_t red, uint8_t green, uint8_t blue) {
    return (red >= 128) + (green >= 128) + (blue >= 128) >= 2 ? 1 : 0;
}

void pack(const uint8_t* pixels, uint8_t* packed) {
    for (int i = 0; i < packed_bytes; ++i) {
        uint8_t byte = 0;
        for (int j = 0; j < 8; ++j)
            if (pixels[8 * i + j] != 0) byte |= uint8_t(0x80 >> j);
        packed[i] = byte;
    }
}

void unpack(const uint8_t* packed, uint8_t* pixels) {
    for (int i = 0; i < packed_bytes; ++i)
        for (int j = 0; j < 8; ++j) pixels[8 * i + j] = (packed[i] >> (7 - j)) & 1;
}

}  // namespace

const AdapterHandlers hercules_handlers{
    .screen = {hercules_segment, 0},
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
