// nudgeboard_draw.h: the Nudgeboard play screen's drawing.
#pragma once

#include <cstdint>

#include "games/nudgeboard/nudgeboard_model.h"

namespace nudgeboard {

// Composes the play screen in work_image and presents it.
void build_play_screen();
// Draws a tile (or, for blank_tile, the empty cell) with its top-left at screen cell
// (column, row), on the visible screen; the caller hides the pointer.
void draw_tile_at(int column, int row, uint16_t value);
// Builds the ordered board first when none is built yet, then draws every cell.
void draw_board();
void draw_status();

}  // namespace nudgeboard
