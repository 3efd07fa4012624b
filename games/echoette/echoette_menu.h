// echoette_menu.h: the Echoette menu loop, entered from the main menu.
#pragma once

#include "games/game_menu.h"

namespace echoette {

// Runs until the player leaves the Echoette menu; the caller redraws its screen.
games::GameMenuExit run_echoette_menu();

}  // namespace echoette
