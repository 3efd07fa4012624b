// scramblet_menu.cpp: placeholder until the game lands.
#include "games/scramblet/scramblet_menu.h"

namespace scramblet {

void run_scramblet_menu() {}

}  // namespace scramblet
