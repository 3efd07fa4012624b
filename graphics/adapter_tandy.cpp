// adapter_tandy.cpp: the Tandy 16-colour variant: BIOS mode 09h, four banks, four bits
// per pixel.
#include "graphics/adapter_handlers.h"
#include "graphics/screen_layout.h"
#include "pc/video_bios.h"

namespace graphics {
namespace {

constexpr uint16_t tandy_segment = 0xB800;
constexpr uint16_t packed_bytes = 160;
// Screen and buffer rows are both 160 bytes long, as 320 pixels at two to a byte fill exactly
// that.
constexpr ScreenLayout layout{tandy_segment, 0, 4, packed_bytes, packed_bytes, 2};

void enter() { pc::video_bios::set_mode(0x09); }

void show(const Picture& source, int) {
    // The full picture is drawn as one piece moved from (0, 0) to (0, 0), so it takes the same
    // banked copy as the smaller pieces.
    copy_piece_to_screen(layout, source, {0, 0, 0, 0, picture_width, picture_height});
}

void no_palette(const Picture&) {}

void piece(const Picture& source, const PieceRects& rects) { copy_piece_to_screen(layout, source, rects); }

// Both pixels of a byte sit together, so there is a single plane and the distance between planes
// is 0.
void swap(Picture& target, const PieceRects& rects) { swap_buffer_rects(target, rects, packed_bytes, 2, 1, 0); }

// The even (left) pixel is the high nibble.
void invert(uint16_t x, uint16_t y) { xor_screen_byte(layout, x, y, x % 2 == 0 ? 0xF0 : 0x0F); }

uint8_t match(uint8_t red, uint8_t green, uint8_t blue) {
    return nearest_colour(sixteen_colour_palette.data(), 16, red, green, blue);
}

void pack(const uint8_t* pixels, uint8_t* packed) {
    // Pixels 3 and 12 become 0x3C. The mask on the right pixel keeps a value above 15 from
    // spilling into its left neighbour.
    for (int i = 0; i < packed_bytes; ++i) packed[i] = uint8_t((pixels[2 * i] & 0x0F) << 4 | (pixels[2 * i + 1] & 0x0F));
}

// Reverses pack: 0x3C gives 3, then 12.
void unpack(const uint8_t* packed, uint8_t* pixels) {
    for (int i = 0; i < packed_bytes; ++i) {
        pixels[2 * i] = packed[i] >> 4;
        pixels[2 * i + 1] = packed[i] & 0x0F;
    }
}

}  // namespace

const AdapterHandlers tandy_handlers{
    .screen = {tandy_segment, 0},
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
