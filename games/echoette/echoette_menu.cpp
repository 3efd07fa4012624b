// echoette_menu.cpp: placeholder until the game lands.
#include "games/echoette/echoette_menu.h"

namespace echoette {

void run_echoette_menu() {}

}  // namespace echoette
