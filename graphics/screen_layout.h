// screen_layout.h: where picture pixels lie in an adapter's video memory, and the block
// moves shared by the adapters whose memory is not planar.
#pragma once

#include <cstdint>

#include "graphics/adapter_handlers.h"
#include "graphics/picture.h"
#include "pc/far_ptr.h"

namespace graphics {

constexpr uint16_t bank_bytes = 0x2000;

struct ScreenLayout {
    uint16_t segment = 0;
    uint16_t origin_bytes = 0;      // screen offset of picture pixel (0, 0)
    uint16_t banks = 1;             // interleave: row y lies in bank y mod banks
    uint16_t screen_row_bytes = 0;  // bytes from one row of a bank to the next
    uint16_t buffer_row_bytes = 0;  // one picture row in the adapter format
    uint16_t pixels_per_byte = 1;
};

// A rectangle in whole bytes of the adapter format, clipped to the picture.
struct ByteRect {
    uint16_t column_bytes = 0;  // first byte column
    uint16_t row = 0;
    uint16_t width_bytes = 0;
    uint16_t height_rows = 0;
};

// Screen offset of the byte holding picture pixel (x, y).
uint16_t screen_offset(const ScreenLayout& layout, uint16_t x, uint16_t y);
// Walks down the screen one picture row at a time through the banks.
class RowStepper {
public:
    RowStepper(const ScreenLayout& layout, uint16_t x, uint16_t y);
    uint16_t offset() const { return uint16_t(row_base_ + bank_ * bank_bytes + column_); }
    void next();

private:
    const ScreenLayout& layout_;
    uint32_t row_base_ = 0;
    uint16_t bank_ = 0;
    uint16_t column_ = 0;
};

// Byte-aligned source and destination rectangles of one move, both clipped to the
// picture so that no buffer is read or written outside.
struct ClippedMove {
    ByteRect from;
    ByteRect to;
};
ClippedMove clip_move(const PieceRects& rects, uint16_t pixels_per_byte);

// Copies a buffer rectangle to the screen row by row (adapters with packed pixels).
void copy_piece_to_screen(const ScreenLayout& layout, const Picture& source, const PieceRects& rects);
// Exchanges two buffer rectangles: `segments` pieces per row, `segment_stride` apart.
void swap_buffer_rects(Picture& target, const PieceRects& rects, uint16_t row_bytes, uint16_t pixels_per_byte,
                       uint16_t segments, uint16_t segment_stride);
// XORs the screen byte of picture pixel (x, y) with `mask`.
void xor_screen_byte(const ScreenLayout& layout, uint16_t x, uint16_t y, uint8_t mask);

// Nearest colour of a fixed palette by the sum of component differences; the lower
// index wins a tie.
uint8_t nearest_colour(const uint8_t* candidates, int candidate_count, uint8_t red, uint8_t green, uint8_t blue);

}  // namespace graphics
