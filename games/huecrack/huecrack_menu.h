// huecrack_menu.h: the Huecrack menu loop, entered from the main menu.
#pragma once

namespace huecrack {

// Runs until the player leaves the Huecrack menu; presents the title screen before returning.
void run_huecrack_menu();

}  // namespace huecrack
