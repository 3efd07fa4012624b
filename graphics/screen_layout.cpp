// screen_layout.cpp: interleaved screen addressing, byte-aligned rectangle moves.
#include "graphics/screen_layout.h"

#include <algorithm>
#include <cstdlib>

#include "pc/memory.h"

namespace graphics {

// Turns picture coordinates into byte offsets in interleaved video memory and moves rectangles
// between the picture buffer and the screen. Each rectangle move is first cut by clip_move to one
// size that fits both ends, then walked row by row. RowStepper supplies the screen offsets for
// copies, while swaps stay inside the buffer, where rows follow one another directly. Positions
// and widths are divided by pixels_per_byte, so a remainder within a byte is dropped.
uint16_t screen_offset(const ScreenLayout& layout, uint16_t x, uint16_t y) {
    return uint16_t(layout.origin_bytes + bank_bytes * (y % layout.banks) + layout.screen_row_bytes * (y / layout.banks) +
                    x / layout.pixels_per_byte);
}

// Splits y into a bank and a row within it: with 4 banks, y = 5 starts in bank 1, one row down.
// The layout is held by reference and must outlive the stepper.
RowStepper::RowStepper(const ScreenLayout& layout, uint16_t x, uint16_t y)
    : layout_(layout),
      row_base_(uint32_t(layout.origin_bytes) + uint32_t(layout.screen_row_bytes) * (y / layout.banks)),
      bank_(uint16_t(y % layout.banks)),
      column_(uint16_t(x / layout.pixels_per_byte)) {}

void RowStepper::next() {
    if (++bank_ == layout_.banks) {
        bank_ = 0;
        row_base_ += layout_.screen_row_bytes;  // back to bank 0, one row further on
    }
}

namespace {

ByteRect clip(uint16_t x, uint16_t y, uint16_t width, uint16_t height, uint16_t pixels_per_byte) {
    const int row_bytes = picture_width / pixels_per_byte;
    ByteRect r;
    // The start is clamped first, so the room left for the width cannot go negative. At 4 pixels
    // per byte, x = 300 and width = 40 give column 75 and 5 bytes instead of 10.
    r.column_bytes = uint16_t(std::min<int>(x / pixels_per_byte, row_bytes));
    r.row = uint16_t(std::min<int>(y, picture_height));
    r.width_bytes = uint16_t(std::min<int>(width / pixels_per_byte, row_bytes - r.column_bytes));
    r.height_rows = uint16_t(std::min<int>(height, picture_height - r.row));
    return r;
}

}  // namespace

ClippedMove clip_move(const PieceRects& rects, uint16_t pixels_per_byte) {
    ClippedMove move{clip(rects.x1, rects.y1, rects.width, rects.height, pixels_per_byte),
                     clip(rects.x2, rects.y2, rects.width, rects.height, pixels_per_byte)};
    // Both sides move the same amount.
    const uint16_t width = std::min(move.from.width_bytes, move.to.width_bytes);
    const uint16_t height = std::min(move.from.height_rows, move.to.height_rows);
    move.from.width_bytes = move.to.width_bytes = width;
    move.from.height_rows = move.to.height_rows = height;
    return move;
}

void copy_piece_to_screen(const ScreenLayout& layout, const Picture& source, const PieceRects& rects) {
    const ClippedMove move = clip_move(rects, layout.pixels_per_byte);
    if (move.from.width_bytes == 0) return;
    size_t from = size_t(move.from.row) * layout.buffer_row_bytes + move.from.column_bytes;
    // The constructor divides by pixels_per_byte again, so the byte column is turned back into
    // pixels here.
    RowStepper to(layout, uint16_t(move.to.column_bytes * layout.pixels_per_byte), move.to.row);
    for (uint16_t row = 0; row < move.from.height_rows; ++row) {
        pc::copy_to_pc({layout.segment, to.offset()}, source.pixels.data() + from, move.from.width_bytes);
        from += layout.buffer_row_bytes;
        to.next();
    }
}

// The same byte rectangle is exchanged in each segment. The two rectangles must not overlap,
// because std::swap_ranges requires separate ranges.
void swap_buffer_rects(Picture& target, const PieceRects& rects, uint16_t row_bytes, uint16_t pixels_per_byte,
                       uint16_t segments, uint16_t segment_stride) {
    const ClippedMove move = clip_move(rects, pixels_per_byte);
    for (uint16_t row = 0; row < move.from.height_rows; ++row) {
        const size_t a = size_t(move.from.row + row) * row_bytes + move.from.column_bytes;
        const size_t b = size_t(move.to.row + row) * row_bytes + move.to.column_bytes;
        for (uint16_t segment = 0; segment < segments; ++segment) {
            const size_t plane = size_t(segment) * segment_stride;
            std::swap_ranges(target.pixels.begin() + ptrdiff_t(a + plane),
                             target.pixels.begin() + ptrdiff_t(a + plane + move.from.width_bytes),
                             target.pixels.begin() + ptrdiff_t(b + plane));
        }
    }
}

void xor_screen_byte(const ScreenLayout& layout, uint16_t x, uint16_t y, uint8_t mask) {
    // Beyond the picture's width the offset would run past the row's own bytes, so such pixels are
    // ignored.
    if (x >= picture_width || y >= picture_height) return;
    const pc::FarPtr at{layout.segment, screen_offset(layout, x, y)};
    pc::poke8(at, uint8_t(pc::peek8(at) ^ mask));
}

uint8_t nearest_colour(const uint8_t* candidates, int candidate_count, uint8_t red, uint8_t green, uint8_t blue) {
    // Above the largest possible distance, 3 * 255 = 765, so the first candidate is always
    // accepted. With no candidates the result is 0.
    int best = 1000;
    uint8_t chosen = 0;
    for (int i = 0; i < candidate_count; ++i) {
        const uint8_t* c = candidates + 3 * i;
        const int distance = std::abs(red - c[0]) + std::abs(green - c[1]) + std::abs(blue - c[2]);
        if (distance < best) {
            best = distance;
            chosen = uint8_t(i);
        }
    }
    return chosen;
}

}  // namespace graphics
