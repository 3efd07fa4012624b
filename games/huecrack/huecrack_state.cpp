// huecrack_state.cpp: the Huecrack state kept for the whole run.
#include "games/huecrack/huecrack_state.h"

namespace huecrack {

HuecrackGame game;
int16_t main_menu_highlight = 0;
int16_t options_menu_highlight = 0;

}  // namespace huecrack
