// terminal_sound.h: the PC speaker for a player at a terminal: through the local
// sound device when there is one and the session is not remote; silent otherwise,
// without a word.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "machine/machine_time.h"

namespace terminal {

class TerminalSound {
public:
    // `clock` gives the machine's time (any thread); `wake` asks the terminal thread
    // to call service() soon (it must not block).
    static std::unique_ptr<TerminalSound> open(std::function<machine::MachineTime()> clock, std::function<void()> wake);
    virtual ~TerminalSound() = default;
    // Program thread.
    virtual void speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) = 0;
    // Terminal thread: opens or closes the device as asked.
    virtual void service() = 0;
};

// The speaker where there is nothing to play it on.
class SilentSound final : public TerminalSound {
public:
    void speaker_changed(machine::MachineTime, bool, uint16_t) override {}
    void service() override {}
};

// Whether the player sits at another machine (an SSH session).
bool remote_session();

}  // namespace terminal
