// nudgeboard_colours.h: the Nudgeboard colour menu (menu 10).
#pragma once

namespace nudgeboard {

// Runs the colour menu, then shows the Nudgeboard menu again.
void run_colour_menu();

}  // namespace nudgeboard
