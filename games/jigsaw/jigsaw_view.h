// jigsaw_view.h: View Puzzle, the finished picture until a key or a button.
#pragma once

#include "games/jigsaw/jigsaw_model.h"

namespace jigsaw {

void view_puzzle(const JigsawPuzzle& puzzle);

}  // namespace jigsaw
