// jigsaw_state.h: the one Jigsaw puzzle of the run and the menu's remembered highlight.
#pragma once

#include <cstdint>

#include "games/jigsaw/jigsaw_model.h"

namespace jigsaw {

struct JigsawState {
    JigsawPuzzle puzzle{};  // starts on grid 0 with nothing loaded
    int16_t menu_highlight = 0;
};

extern JigsawState state;

// Everything as it was when the program started.
void reset_state();

}  // namespace jigsaw
