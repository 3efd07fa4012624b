// jigsaw_model.cpp: the piece map's rules: reset, exchange, the solved test, scramble draws.
#include "games/jigsaw/jigsaw_model.h"

#include <algorithm>

namespace jigsaw {

// Keeps the rules of the piece map, which is stored column by column while pieces are numbered row
// by row. Access to a cell goes through piece_at, so only map_index knows the storage order. The
// grid follows from the puzzle's difficulty, so a change of difficulty needs reset_pieces before
// the map makes sense again.
uint16_t& piece_at(JigsawPuzzle& puzzle, Cell cell) { return puzzle.piece_map[map_index(cell)]; }
uint16_t piece_at(const JigsawPuzzle& puzzle, Cell cell) { return puzzle.piece_map[map_index(cell)]; }

// On the grid of 8 columns, the cell at column 3, row 2 gets piece 2 * 8 + 3 = 19, stored at entry
// 3 * 10 + 2 = 32.
void reset_pieces(JigsawPuzzle& puzzle) {
    puzzle.piece_map.fill(0);
    const Grid grid = puzzle.grid();
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column)
            piece_at(puzzle, {column, row}) = home_number(grid, {column, row});
}

void exchange_entries(JigsawPuzzle& puzzle, Cell a, Cell b) { std::swap(piece_at(puzzle, a), piece_at(puzzle, b)); }

// Must walk row by row, the order of the numbering, for the running count to match.
bool is_solved(const JigsawPuzzle& puzzle) {
    const Grid grid = puzzle.grid();
    uint16_t expected = 0;
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column, ++expected)
            if (piece_at(puzzle, {column, row}) != expected) return false;
    return true;
}

bool is_arrangement(const JigsawPuzzle& puzzle) {
    if (!valid_difficulty(puzzle.difficulty)) return false;
    const Grid grid = puzzle.grid();
    std::array<bool, piece_map_entries> seen{};
    for (int column = 0; column < max_columns; ++column) {
        for (int row = 0; row < max_rows; ++row) {
            const uint16_t piece = piece_at(puzzle, {column, row});
            if (column >= grid.columns || row >= grid.rows) continue;
            // The range test comes first because it guards the index into seen. With as many cells
            // as pieces, no repeat and none out of range, each piece is there exactly once.
            if (piece >= grid.cells() || seen[piece]) return false;
            seen[piece] = true;
        }
    }
    return true;
}

namespace {
// Draws again rather than reducing by modulo, which would favour the low values. The mask gives 0
// to 127, enough for at most 40 columns; -1 excludes nothing. With a value excluded, limit must be
// at least 2 or the loop cannot end.
int draw_below(int limit, const std::function<uint16_t()>& draw15, int unlike = -1) {
    for (;;) {
        const int value = draw15() & 127;
        if (value < limit && value != unlike) return value;
    }
}
}  // namespace

CellPair choose_scramble_cells(const Grid& grid, const std::function<uint16_t()>& draw15) {
    CellPair pair;
    pair.first.column = draw_below(grid.columns, draw15);
    pair.first.row = draw_below(grid.rows, draw15);
    pair.second.column = draw_below(grid.columns, draw15, pair.first.column);
    pair.second.row = draw_below(grid.rows, draw15, pair.first.row);
    return pair;
}

// With pieces 40 pixels wide in 8 columns, x = 319 gives column 7, and x = 320 would give 8 and is
// cut to 7.
Cell cell_at_pixel(const Grid& grid, int x, int y) {
    return {std::clamp(x / grid.width_pixels, 0, grid.columns - 1), std::clamp(y / grid.height_pixels, 0, grid.rows - 1)};
}

// Stops at the edge without wrapping: from column 7 of 8, a step right stays at 7.
Cell step_cell(const Grid& grid, Cell cell, int delta_column, int delta_row) {
    return {std::clamp(cell.column + delta_column, 0, grid.columns - 1), std::clamp(cell.row + delta_row, 0, grid.rows - 1)};
}

}  // namespace jigsaw
