// jigsaw_state.h: the one Jigsaw puzzle of the run and the menu's remembered highlight.
#pragma once

#include <cstdint>

#include "games/jigsaw/jigsaw_model.h"

namespace jigsaw {

extern JigsawPuzzle puzzle;
extern int16_t menu_highlight;

}  // namespace jigsaw
