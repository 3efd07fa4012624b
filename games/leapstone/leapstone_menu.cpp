// leapstone_menu.cpp: placeholder until the game lands.
#include "games/leapstone/leapstone_menu.h"

namespace leapstone {

void run_leapstone_menu() {}

}  // namespace leapstone
