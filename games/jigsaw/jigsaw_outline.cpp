// jigsaw_outline.cpp: cell borders drawn by inverting pixels, so they need no saved background.
#include "games/jigsaw/jigsaw_outline.h"

#include "games/jigsaw/jigsaw_graphics.h"

namespace jigsaw {

// Turns a cell's position into inclusive pixel bounds and hands each rim pixel to a callback,
// which toggle_outline fills with an XOR. A 40 x 50 cell at column 1, row 0 spans x 40 to 79 and y
// 0 to 49.
void for_each_outline_pixel(const Grid& grid, Cell cell, const std::function<void(int x, int y)>& visit) {
    const int left = cell.column * grid.width_pixels;
    const int top = cell.row * grid.height_pixels;
    const int right = left + grid.width_pixels - 1;
    const int bottom = top + grid.height_pixels - 1;
    // Each edge leaves its last corner to the next edge; a corner visited twice would be inverted
    // twice and show no mark.
    for (int x = left; x < right; ++x) visit(x, top);
    for (int y = top; y < bottom; ++y) visit(right, y);
    for (int x = right; x > left; --x) visit(x, bottom);
    for (int y = bottom; y > top; --y) visit(left, y);
}

void toggle_outline(const Grid& grid, Cell cell) {
    for_each_outline_pixel(grid, cell, [](int x, int y) { xor_pixel(x, y); });
}

}  // namespace jigsaw
