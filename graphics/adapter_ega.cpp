// adapter_ega.cpp: the EGA variant: BIOS mode 0Dh, four planes written one at a time
// through the sequencer map mask, pixels inverted by the graphics controller's XOR.
#include "graphics/adapter_handlers.h"
#include "graphics/screen_layout.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "pc/video_bios.h"

namespace graphics {
namespace {

constexpr uint16_t ega_segment = 0xA000;
constexpr uint16_t plane_row_bytes = 40;
constexpr uint16_t packed_bytes = 4 * plane_row_bytes;  // planes 0, 1, 2, 3 one after another
constexpr int plane_count = 4;

// Graphics controller registers.
namespace gc {
constexpr uint8_t set_reset = 0;
constexpr uint8_t enable_set_reset = 1;
constexpr uint8_t function_select = 3;
constexpr uint8_t mode = 5;
constexpr uint8_t colour_dont_care = 7;
constexpr uint8_t bit_mask = 8;
}  // namespace gc
constexpr uint8_t map_mask_index = 2;

// The index port picks the register that the following data write reaches, so the two writes
// belong together in this order.
void set_graphics(uint8_t index, uint8_t value) {
    pc::out8(pc::port::graphics_index, index);
    pc::out8(pc::port::graphics_data, value);
}

void set_map_mask(uint8_t planes) {
    pc::out8(pc::port::sequencer_index, map_mask_index);
    pc::out8(pc::port::sequencer_data, planes);
}

// Plain writes: replace, read mode 1 / write mode 0, every bit.
void prepare_copy() {
    // Needed on each copy, because invert leaves the function select at XOR; without this the
    // picture would be XORed with whatever the latches hold.
    set_graphics(gc::function_select, 0x00);
    set_graphics(gc::mode, 0x08);
    set_graphics(gc::colour_dont_care, 0x00);
    set_graphics(gc::bit_mask, 0xFF);
}

// The copy loops end with plane 3 alone enabled. Opening all four planes again matters to invert,
// which sets no map mask itself and would otherwise flip just one bit of the colour.
void finish_copy() {
    set_map_mask(0x0F);
    set_graphics(gc::colour_dont_care, 0x0F);
}

void enter() { pc::video_bios::set_mode(0x0D); }

// All four planes of a row go to the same screen offset, and the map mask decides which one
// receives the bytes. Row 2, plane 3 is read from buffer offset 2 * 160 + 3 * 40 = 440 and written
// to screen offset 80.
void show(const Picture& source, int) {
    prepare_copy();
    for (uint16_t y = 0; y < picture_height; ++y) {
        for (int plane = 0; plane < plane_count; ++plane) {
            set_map_mask(uint8_t(1 << plane));
            pc::copy_to_pc({ega_segment, uint16_t(plane_row_bytes * y)},
                           source.pixels.data() + size_t(y) * packed_bytes + size_t(plane) * plane_row_bytes,
                           plane_row_bytes);
        }
    }
    finish_copy();
}

// Does nothing, but must exist: the drawing operations call through the record without testing for
// null.
void no_palette(const Picture&) {}

void piece(const Picture& source, const PieceRects& rects) {
    const ClippedMove move = clip_move(rects, 8);
    // An empty move returns before any adapter register is changed.
    if (move.from.width_bytes == 0) return;
    prepare_copy();
    for (uint16_t row = 0; row < move.from.height_rows; ++row) {
        // Buffer rows are 160 bytes apart but screen rows 40. Row 10, byte column 5 is at 1605 in
        // the buffer for plane 0, at 1645 for plane 1, and at 405 on the screen for each plane.
        const size_t from = size_t(move.from.row + row) * packed_bytes + move.from.column_bytes;
        const uint16_t to = uint16_t(plane_row_bytes * (move.to.row + row) + move.to.column_bytes);
        for (int plane = 0; plane < plane_count; ++plane) {
            set_map_mask(uint8_t(1 << plane));
            pc::copy_to_pc({ega_segment, to}, source.pixels.data() + from + size_t(plane) * plane_row_bytes,
                           move.from.width_bytes);
        }
    }
    finish_copy();
}

void swap(Picture& target, const PieceRects& rects) {
    swap_buffer_rects(target, rects, packed_bytes, 8, plane_count, plane_row_bytes);
}

// Colour c becomes c XOR 15: set/reset gives all ones in every plane, the function
// select XORs them with the latches, the bit mask keeps the other seven pixels.
void invert(uint16_t x, uint16_t y) {
    // Without this test an x of 320 would address the first byte of the next row.
    if (x >= picture_width || y >= picture_height) return;
    // Pixel x = 10 lies in byte 1 of its row, with mask 0x80 >> 2 = 0x20.
    set_graphics(gc::bit_mask, uint8_t(0x80 >> (x % 8)));
    set_graphics(gc::mode, 0x00);
    set_graphics(gc::function_select, 0x18);
    set_graphics(gc::set_reset, 0x0F);
    set_graphics(gc::enable_set_reset, 0x0F);
    const pc::FarPtr at{ega_segment, uint16_t(plane_row_bytes * y + x / 8)};
    // The value written back does not matter, since set/reset replaces it in all four planes; the
    // write itself triggers the XOR. Colour 5 becomes 10.
    pc::poke8(at, pc::peek8(at));  // the read loads the latches
    set_graphics(gc::bit_mask, 0xFF);
    // prepare_copy does not touch this register, so leaving it on would make later copies write
    // ones instead of picture bytes.
    set_graphics(gc::enable_set_reset, 0x00);
}

uint8_t match(uint8_t red, uint8_t green, uint8_t blue) {
    return nearest_colour(sixteen_colour_palette.data(), 16, red, green, blue);
}

// Spreads each pixel's low four bits over the planes, leftmost pixel in the highest bit. A first
// pixel of 5 sets bit 7 of bytes 0 and 80, in planes 0 and 2.
void pack(const uint8_t* pixels, uint8_t* packed) {
    for (int i = 0; i < plane_row_bytes; ++i) {
        for (int plane = 0; plane < plane_count; ++plane) {
            uint8_t byte = 0;
            for (int j = 0; j < 8; ++j)
                if (pixels[8 * i + j] & (1 << plane)) byte |= uint8_t(0x80 >> j);
            packed[plane * plane_row_bytes + i] = byte;
        }
    }
}

void unpack(const uint8_t* packed, uint8_t* pixels) {
    for (int i = 0; i < plane_row_bytes; ++i) {
        for (int j = 0; j < 8; ++j) {
            uint8_t pixel = 0;
            // Gathers one bit from each plane, so the result stays within 0 to 15.
            for (int plane = 0; plane < plane_count; ++plane)
                pixel |= uint8_t(((packed[plane * plane_row_bytes + i] >> (7 - j)) & 1) << plane);
            pixels[8 * i + j] = pixel;
        }
    }
}

}  // namespace

const AdapterHandlers ega_handlers{
    .screen = {ega_segment, 0},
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
