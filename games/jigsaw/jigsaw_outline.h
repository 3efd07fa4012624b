// jigsaw_outline.h: the inverted border that marks a cell on the play screen.
#pragma once

#include <functional>

#include "games/jigsaw/jigsaw_grid.h"

namespace jigsaw {

// Visits every border pixel of a cell once: the top edge left to right, the right
// edge top to bottom, the bottom edge right to left, the left edge bottom to top,
// each without its last pixel.
void for_each_outline_pixel(const Grid& grid, Cell cell, const std::function<void(int x, int y)>& visit);

// Inverts a cell's border on the screen; drawing it again removes it. The caller
// hides the mouse pointer around it.
void toggle_outline(const Grid& grid, Cell cell);

}  // namespace jigsaw
