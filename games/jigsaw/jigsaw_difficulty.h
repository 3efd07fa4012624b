// jigsaw_difficulty.h: the difficulty menu, choosing one of the twelve grids.
#pragma once

#include "games/jigsaw/jigsaw_model.h"

namespace jigsaw {

// Opens with the current grid highlighted; Esc keeps it.
void run_jigsaw_difficulty_menu(JigsawPuzzle& puzzle);

// A new grid for the puzzle. With a picture loaded every piece first goes home on
// the old grid, so the picture is whole and the new grid starts in solved order.
void change_difficulty(JigsawPuzzle& puzzle, uint16_t difficulty);

}  // namespace jigsaw
