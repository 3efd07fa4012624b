// jigsaw_menu.cpp: placeholder until the game lands.
#include "games/jigsaw/jigsaw_menu.h"

namespace jigsaw {

void run_jigsaw_menu() {}

}  // namespace jigsaw
