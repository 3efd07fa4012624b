// huecrack_menu.h: the Huecrack menu loop, entered from the main menu.
#pragma once

#include "games/game_menu.h"

namespace huecrack {

// Runs until the player leaves the Huecrack menu; the caller redraws its screen.
games::GameMenuExit run_huecrack_menu();

}  // namespace huecrack
