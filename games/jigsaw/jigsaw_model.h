// jigsaw_model.h: the puzzle's data and the pure operations on it (no screen, no buffer).
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "games/jigsaw/jigsaw_grid.h"

namespace jigsaw {

constexpr int piece_map_entries = max_columns * max_rows;
// Stored column after column: entry column * 10 + row.
using PieceMap = std::array<uint16_t, piece_map_entries>;

struct JigsawPuzzle {
    uint16_t difficulty = 0;
    PieceMap piece_map{};
    bool loaded = false;
    bool in_progress = false;
    bool solved = false;

    Grid grid() const { return grid_for(difficulty); }
};

constexpr size_t map_index(Cell cell) { return size_t(cell.column * max_rows + cell.row); }
constexpr uint16_t home_number(const Grid& grid, Cell cell) { return uint16_t(cell.row * grid.columns + cell.column); }
constexpr Cell home_cell(const Grid& grid, uint16_t piece) { return {piece % grid.columns, piece / grid.columns}; }

uint16_t& piece_at(JigsawPuzzle& puzzle, Cell cell);
uint16_t piece_at(const JigsawPuzzle& puzzle, Cell cell);

// Every entry 0, then every cell of the current grid holds its own piece.
void reset_pieces(JigsawPuzzle& puzzle);
// Exchanges the two map entries only (the picture buffer is moved by swap_pieces).
void exchange_entries(JigsawPuzzle& puzzle, Cell a, Cell b);
// Row by row, every cell holds the count of cells before it.
bool is_solved(const JigsawPuzzle& puzzle);
// One of each piece of the current grid in its cells; the entries outside the grid
// are not looked at.
bool is_arrangement(const JigsawPuzzle& puzzle);

// The two cells of one scramble exchange, in the order they are drawn: column and row
// of the first, then of the second, each a draw ANDed with 127 and repeated until it
// fits; the second differs from the first in column and in row.
struct CellPair {
    Cell first;
    Cell second;
};
CellPair choose_scramble_cells(const Grid& grid, const std::function<uint16_t()>& draw15);

// The cell under a picture pixel, cut down to the last column and row of the grid.
Cell cell_at_pixel(const Grid& grid, int x, int y);

// A cell moved one step, stopping at the grid's edges.
Cell step_cell(const Grid& grid, Cell cell, int delta_column, int delta_row);

}  // namespace jigsaw
