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
    waiting_for_input,  // the program is spinning on polls that find nothing new
    waiting_for_clock,  // the program halted until the next interrupt
};

class Host {
public:
    virtual ~Host() = default;

    // The machine's present time. A host with a virtual clock advances it only in sleep().
    virtual MachineTime now() = 0;

    // The machine time one service call takes. A virtual clock charges it, so that a
    // program that spins moves time on as it would on a PC; real time passes by itself.
    virtual MachineTime service_cost() const { return 0; }

    // The program is idle: spinning (waiting_for_input) or halted (waiting_for_clock).
    // The host may give it input here, or let time pass: at most to `latest`, the last
    // moment up to which the program would see nothing different (for a halt, the
    // next tick), or until input arrives or the real time of `next_tick`. A host that
    // gives input lets no time pass in the same call. May throw HostStop to end the run.
    virtual void sleep(SleepReason reason, MachineTime latest, MachineTime next_tick) = 0;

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
