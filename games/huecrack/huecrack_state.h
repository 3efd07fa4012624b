// huecrack_state.h: the Huecrack state kept for the whole run.
#pragma once

#include <cstdint>

#include "games/huecrack/huecrack_game.h"

namespace huecrack {

struct HuecrackState {
    HuecrackGame game;
    int16_t main_menu_highlight = 0;     // last item chosen in the Huecrack menu
    int16_t options_menu_highlight = 0;  // last item chosen in the difficulty menu
};

extern HuecrackState state;

// Everything as it was when the program started.
void reset_state();

}  // namespace huecrack
