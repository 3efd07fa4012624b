// huecrack_menu.cpp: placeholder until the game lands.
#include "games/huecrack/huecrack_menu.h"

namespace huecrack {

void run_huecrack_menu() {}

}  // namespace huecrack
