// leapstone_state.cpp: the Leapstone state lives here for the whole run.
#include "games/leapstone/leapstone_state.h"

#include "games/leapstone/leapstone_menu.h"

namespace leapstone {

LeapstoneState state;

void reset_state() { state = LeapstoneState{}; }

void reset_board_at_start() { fill_with_pegs(state.peg_board); }

}  // namespace leapstone
