// nudgeboard_menu.h: the Nudgeboard menu loop, entered from the main menu.
#pragma once

namespace nudgeboard {

// Runs until the player leaves the Nudgeboard menu; presents the title screen before returning.
void run_nudgeboard_menu();

}  // namespace nudgeboard
