// scramblet_state.cpp: the Scramblet state lives for the whole run.
#include "games/scramblet/scramblet_state.h"

namespace scramblet {

ScrambletState state;

void reset_state() { state = ScrambletState{}; }

}  // namespace scramblet
