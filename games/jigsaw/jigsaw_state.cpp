// jigsaw_state.cpp: the puzzle lives for the whole run, starting on grid 0 with nothing loaded.
#include "games/jigsaw/jigsaw_state.h"

namespace jigsaw {

JigsawState state;

void reset_state() { state = JigsawState{}; }

}  // namespace jigsaw
