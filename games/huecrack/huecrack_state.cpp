// huecrack_state.cpp: the Huecrack state kept for the whole run.
#include "games/huecrack/huecrack_state.h"

namespace huecrack {

HuecrackState state;

void reset_state() { state = HuecrackState{}; }

}  // namespace huecrack
