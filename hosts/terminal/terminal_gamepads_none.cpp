// terminal_gamepads_none.cpp: a build without SDL reads no game controllers.
#include "hosts/terminal/terminal_gamepads.h"

namespace terminal {

std::unique_ptr<TerminalGamepads> TerminalGamepads::open(Actions, Clock::duration) {
    return std::make_unique<NoGamepads>();
}

}  // namespace terminal
