// leapstone_menu.h: the Leapstone menu loop, entered from the main menu.
#pragma once

#include "games/game_menu.h"

namespace leapstone {

// Runs until the player leaves the Leapstone menu; the caller redraws its screen.
games::GameMenuExit run_leapstone_menu();

// Fills the whole board with pegs: the program's very first action at start-up.
void reset_board_at_start();

}  // namespace leapstone
