// jigsaw_graphics.cpp: the Jigsaw's picture operations, forwarded to the adapter layer.
#include "games/jigsaw/jigsaw_graphics.h"

namespace jigsaw {

Adapter current_adapter() { return Adapter::vga; }
void enter_graphics() {}
void show_picture(bool) {}
void set_display_palette() {}
void show_piece(int, int, int, int, int, int) {}
void swap_piece_rects(int, int, int, int, int, int) {}
void xor_pixel(int, int) {}
int load_picture_file(uint16_t&, PieceMap&) { return load_nothing_chosen; }
int save_puzzle_file(const uint16_t&, const PieceMap&) { return -1; }

}  // namespace jigsaw
