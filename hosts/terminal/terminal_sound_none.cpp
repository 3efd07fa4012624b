// terminal_sound_none.cpp: a build without SDL: the terminal host plays silently.
#include <cstdlib>

#include "hosts/terminal/terminal_sound.h"

namespace terminal {

std::unique_ptr<TerminalSound> TerminalSound::open(std::function<machine::MachineTime()>, std::function<void()>) {
    return std::make_unique<SilentSound>();
}

}  // namespace terminal
