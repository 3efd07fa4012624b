// jigsaw_graphics.cpp: the Jigsaw's picture operations, passed on to the adapter layer.
#include "games/jigsaw/jigsaw_graphics.h"

#include "games/jigsaw/picture_loading.h"
#include "graphics/video_adapter.h"

namespace jigsaw {

// Forwards the Jigsaw's picture operations to the graphics layer, converting arguments where the
// types differ and keeping no state of its own.
Adapter current_adapter() { return graphics::selected_adapter(); }
void enter_graphics() { graphics::enter_graphics(); }
void show_picture(bool set_palette) { graphics::show_picture(set_palette ? 1 : 0); }
void set_display_palette() { graphics::set_display_palette(); }

// Coordinates and sizes must not be negative: the conversion to 16 bits would turn -1 into 65535.
void show_piece(int src_x, int src_y, int dst_x, int dst_y, int width, int height) {
    graphics::show_piece(uint16_t(src_x), uint16_t(src_y), uint16_t(dst_x), uint16_t(dst_y), uint16_t(width),
                         uint16_t(height));
}

// One width and height serve both rectangles, so the two pieces must be of equal size.
void swap_piece_rects(int x1, int y1, int x2, int y2, int width, int height) {
    graphics::swap_piece_rects(uint16_t(x1), uint16_t(y1), uint16_t(x2), uint16_t(y2), uint16_t(width),
                               uint16_t(height));
}

void xor_pixel(int x, int y) { graphics::xor_pixel(uint16_t(x), uint16_t(y)); }

// Both arguments are passed on by reference, so a puzzle file's grid and map arrive directly in
// the caller's puzzle.
int load_picture_file(uint16_t& difficulty, PieceMap& piece_map) {
    return graphics::load_picture_file(difficulty, piece_map);
}

int save_puzzle_file(const uint16_t& difficulty, const PieceMap& piece_map) {
    return graphics::save_puzzle_file(difficulty, piece_map);
}

}  // namespace jigsaw
