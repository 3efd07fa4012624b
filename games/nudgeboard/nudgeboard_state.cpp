// nudgeboard_state.cpp: the Nudgeboard state lives here for the whole run.
#include "games/nudgeboard/nudgeboard_state.h"

namespace nudgeboard {

NudgeboardState state;

void reset_state() { state = NudgeboardState{}; }

}  // namespace nudgeboard
