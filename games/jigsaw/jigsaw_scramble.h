// jigsaw_scramble.h: the animated scramble that runs until a key or a button stops it.
#pragma once

#include "games/jigsaw/jigsaw_model.h"

namespace jigsaw {

// The picture is on screen; exchanges random pairs of pieces that share neither row
// nor column, one every 7 ticks. The key that stops it stays waiting.
void scramble(JigsawPuzzle& puzzle);

}  // namespace jigsaw
