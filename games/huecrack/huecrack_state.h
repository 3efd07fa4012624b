// huecrack_state.h: the Huecrack state kept for the whole run.
#pragma once

#include <cstdint>

#include "games/huecrack/huecrack_game.h"

namespace huecrack {

extern HuecrackGame game;
extern int16_t main_menu_highlight;     // last item chosen in the Huecrack menu
extern int16_t options_menu_highlight;  // last item chosen in the difficulty menu

}  // namespace huecrack
