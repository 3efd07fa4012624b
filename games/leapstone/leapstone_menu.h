// leapstone_menu.h: the Leapstone menu loop, entered from the main menu.
#pragma once

namespace leapstone {

// Runs until the player leaves the Leapstone menu; presents the title screen before returning.
void run_leapstone_menu();

// Fills the whole board with pegs: the program's very first action at start-up.
void reset_board_at_start();

}  // namespace leapstone
