// scramblet_menu.h: the Scramblet menu loop, entered from the main menu.
#pragma once

namespace scramblet {

// Runs until the player leaves the Scramblet menu; presents the title screen before returning.
void run_scramblet_menu();

}  // namespace scramblet
