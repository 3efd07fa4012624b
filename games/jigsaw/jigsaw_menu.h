// jigsaw_menu.h: the Jigsaw menu loop, entered from the main menu.
#pragma once

namespace jigsaw {

// Runs until the player leaves the Jigsaw menu; presents the title screen before returning.
void run_jigsaw_menu();

}  // namespace jigsaw
