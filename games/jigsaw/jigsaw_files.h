// jigsaw_files.h: Load Puzzle and Save Puzzle from the Jigsaw menu.
#pragma once

#include "games/jigsaw/jigsaw_model.h"

namespace jigsaw {

// Asks first while a puzzle is in progress; reports a file it cannot use.
void load_puzzle(JigsawPuzzle& puzzle);
// Writes the puzzle file silently, whatever the outcome.
void save_puzzle(const JigsawPuzzle& puzzle);

}  // namespace jigsaw
