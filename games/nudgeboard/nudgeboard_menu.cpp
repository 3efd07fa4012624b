// nudgeboard_menu.cpp: placeholder until the game lands.
#include "games/nudgeboard/nudgeboard_menu.h"

namespace nudgeboard {

void run_nudgeboard_menu() {}

}  // namespace nudgeboard
