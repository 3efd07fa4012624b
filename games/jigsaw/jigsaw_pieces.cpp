// jigsaw_pieces.cpp: exchanges, the finished view and tidying the picture back to solved order.
#include "games/jigsaw/jigsaw_pieces.h"

#include "games/jigsaw/jigsaw_graphics.h"

namespace jigsaw {

void swap_pieces(JigsawPuzzle& puzzle, Cell a, Cell b) {
    const Grid grid = puzzle.grid();
    exchange_entries(puzzle, a, b);
    swap_piece_rects(a.column * grid.width_pixels, a.row * grid.height_pixels, b.column * grid.width_pixels,
                     b.row * grid.height_pixels, grid.width_pixels, grid.height_pixels);
}

void show_finished_picture(const JigsawPuzzle& puzzle) {
    const Grid grid = puzzle.grid();
    set_display_palette();
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const uint16_t piece = piece_at(puzzle, {column, row});
            // A number from a foreign map that has no home on this grid is shown in place.
            const Cell home = piece < grid.cells() ? home_cell(grid, piece) : Cell{column, row};
            show_piece(column * grid.width_pixels, row * grid.height_pixels, home.column * grid.width_pixels,
                       home.row * grid.height_pixels, grid.width_pixels, grid.height_pixels);
        }
    }
}

bool return_pieces_home(JigsawPuzzle& puzzle) {
    if (!is_arrangement(puzzle)) return false;
    const Grid grid = puzzle.grid();
    // Each exchange puts one piece home, so this ends after at most cells - 1 of them.
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const Cell cell{column, row};
            while (piece_at(puzzle, cell) != home_number(grid, cell))
                swap_pieces(puzzle, cell, home_cell(grid, piece_at(puzzle, cell)));
        }
    }
    return true;
}

}  // namespace jigsaw
