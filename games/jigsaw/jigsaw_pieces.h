// jigsaw_pieces.h: operations that keep the piece map and the picture buffer together.
#pragma once

#include "games/jigsaw/jigsaw_model.h"

namespace jigsaw {

// Exchanges two cells in the map and their rectangles in the picture buffer; the
// screen is left alone.
void swap_pieces(JigsawPuzzle& puzzle, Cell a, Cell b);
// Draws every piece at its home cell: the picture as it looks solved.
void show_finished_picture(const JigsawPuzzle& puzzle);
// Moves every piece back to its home cell in map and buffer; false (and nothing
// moved) when the map is not one of each piece of the grid.
bool return_pieces_home(JigsawPuzzle& puzzle);

}  // namespace jigsaw
