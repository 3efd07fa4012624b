// jigsaw_grid.h: the twelve ways of cutting the 320 x 200 picture into pieces.
#pragma once

#include <array>
#include <cstdint>

namespace jigsaw {

constexpr int picture_width = 320;
constexpr int picture_height = 200;
constexpr int difficulty_count = 12;
constexpr int max_columns = 40;
constexpr int max_rows = 10;

// The grids in the order of the difficulty menu, as four parallel tables.
struct JigsawGrid {
    std::array<uint16_t, difficulty_count> widths;
    std::array<uint16_t, difficulty_count> heights;
    std::array<uint16_t, difficulty_count> columns;
    std::array<uint16_t, difficulty_count> rows;
};

inline constexpr JigsawGrid jigsaw_grid = {
    {40, 32, 16, 8, 40, 32, 16, 8, 40, 32, 16, 8},
    {50, 50, 50, 50, 25, 25, 25, 25, 20, 20, 20, 20},
    {8, 10, 20, 40, 8, 10, 20, 40, 8, 10, 20, 40},
    {4, 4, 4, 4, 8, 8, 8, 8, 10, 10, 10, 10},
};

// One grid's measures, looked up from the table.
struct Grid {
    int columns = 8;
    int rows = 4;
    int width_pixels = 40;
    int height_pixels = 50;
    int cells() const { return columns * rows; }
};

constexpr bool valid_difficulty(int difficulty) { return difficulty >= 0 && difficulty < difficulty_count; }

// An out-of-range difficulty falls back to grid 0 so that nothing indexes past the table.
constexpr Grid grid_for(int difficulty) {
    const size_t d = valid_difficulty(difficulty) ? size_t(difficulty) : 0;
    return {jigsaw_grid.columns[d], jigsaw_grid.rows[d], jigsaw_grid.widths[d], jigsaw_grid.heights[d]};
}

struct Cell {
    int column = 0;
    int row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace jigsaw
