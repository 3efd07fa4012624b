// echoette_state.cpp: the Echoette state lives for the whole run.
#include "games/echoette/echoette_state.h"

namespace echoette {

EchoetteState state;

void reset_state() { state = EchoetteState{}; }

}  // namespace echoette
