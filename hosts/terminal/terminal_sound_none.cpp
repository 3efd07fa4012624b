// terminal_sound_none.cpp: a build without SDL: the terminal host plays silently.
#include <cstdlib>

#include "hosts/terminal/terminal_sound.h"

namespace terminal {
namespace {
class Silence final : public TerminalSound {
public:
    void speaker_changed(machine::MachineTime, bool, uint16_t) override {}
    void service() override {}
};
}  // namespace

std::unique_ptr<TerminalSound> TerminalSound::open(std::function<machine::MachineTime()>, std::function<void()>) {
    return std::make_unique<Silence>();
}

}  // namespace terminal
