// jigsaw_graphics.h: the picture operations the Jigsaw uses, gathered in one place so
// the game's code names them once.
#pragma once

#include <cstdint>

#include "games/jigsaw/jigsaw_model.h"
#include "graphics/video_adapter.h"

namespace jigsaw {

using Adapter = graphics::VideoAdapter;
Adapter current_adapter();

void enter_graphics();
void show_picture(bool set_palette);
void set_display_palette();
void show_piece(int src_x, int src_y, int dst_x, int dst_y, int width, int height);
void swap_piece_rects(int x1, int y1, int x2, int y2, int width, int height);
void xor_pixel(int x, int y);

// Results of loading a picture file (any other value counts as an unusable file).
constexpr int load_ok = 0;
constexpr int load_unrecognised = -1;
constexpr int load_nothing_chosen = -2;
constexpr int load_wrong_size = -3;
constexpr int load_damaged_puzzle = -4;

// Lets the player choose a file and reads it into the picture; a puzzle file also
// sets `difficulty` and `piece_map`.
int load_picture_file(uint16_t& difficulty, PieceMap& piece_map);
// Lets the player choose a file name and writes the puzzle file; 0 when written.
int save_puzzle_file(const uint16_t& difficulty, const PieceMap& piece_map);

}  // namespace jigsaw
