// nudgeboard_menu.h: the Nudgeboard menu loop, entered from the main menu.
#pragma once

#include "games/game_menu.h"

namespace nudgeboard {

// Runs until the player leaves the Nudgeboard menu; the caller redraws its screen.
games::GameMenuExit run_nudgeboard_menu();

}  // namespace nudgeboard
