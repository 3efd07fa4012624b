// echoette_menu.h: the Echoette menu loop, entered from the main menu.
#pragma once

namespace echoette {

// Runs until the player leaves the Echoette menu; presents the title screen before returning.
void run_echoette_menu();

}  // namespace echoette
