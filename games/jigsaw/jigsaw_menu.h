// jigsaw_menu.h: the Jigsaw menu loop, entered from the main menu.
#pragma once

#include "games/game_menu.h"

namespace jigsaw {

// Runs until the player leaves the Jigsaw menu; the caller redraws its screen.
games::GameMenuExit run_jigsaw_menu();

}  // namespace jigsaw
