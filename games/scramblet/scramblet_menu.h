// scramblet_menu.h: the Scramblet menu loop, entered from the main menu.
#pragma once

#include "games/game_menu.h"

namespace scramblet {

// Runs until the player leaves the Scramblet menu; the caller redraws its screen.
games::GameMenuExit run_scramblet_menu();

}  // namespace scramblet
