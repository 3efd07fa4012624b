// leapstone_menu.h: the Leapstone menu loop, entered from the main menu.
#pragma once

namespace leapstone {

// Runs until the player leaves the Leapstone menu; presents the title screen before returning.
void run_leapstone_menu();

}  // namespace leapstone
