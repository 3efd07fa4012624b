// host.h: what the machine needs from whoever shows it (window, headless, terminal).
// All calls come from the program's thread.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/display_snapshot.h"
#include "machine/input_event.h"
#include "machine/machine_time.h"

namespace machine {

enum class SleepReason {
    waiting_for_input,  // the program polled and found nothing new
    waiting_for_clock,  // the program halted until the next interrupt
};

class Host {
public:
    virtual ~Host() = default;

    // The machine's present time. A host with a virtual clock advances it only in sleep().
    virtual MachineTime now() = 0;

    // Blocks until input may have arrived or `next_tick` is reached, whichever is first.
    // May throw HostStop to end the run.
    virtual void sleep(SleepReason reason, MachineTime next_tick) = 0;

    // Moves the input events that arrived since the last call into `events`.
    virtual void collect_input(std::vector<InputEvent>& events) = 0;

    // The display changed; the snapshot is valid only during the call.
    virtual void present(const DisplaySnapshot& display) = 0;

    // The speaker output changed at `when`: sounding a square wave of pit_hz / divisor
    // Hz while `sounding`, silent otherwise.
    virtual void speaker_changed(MachineTime when, bool sounding, uint16_t divisor) = 0;

    // The program has begun to end: nothing it shows from now on is for a player, and
    // a host with a real clock may let its remaining waits pass at once.
    virtual void program_ending() {}
};

// Thrown by a host to stop the program where it stands (end of a script).
struct HostStop {};

}  // namespace machine
