// headless_host.h: runs the program on a virtual clock from a script, with no window
// and no sound device. Each service call takes a fixed time; while the program only
// spins, the clock jumps over what it could not have seen, so a run repeats exactly
// and gives what the reference clock (no jumps at all) gives.
#pragma once

#include <string>
#include <vector>

#include "hosts/headless/script.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/speaker_wave.h"

namespace headless {

class HeadlessHost : public machine::Host {
public:
    // The fixed time of one service call: about what a BIOS call took on a PC of the day.
    static constexpr machine::MachineTime cycles_per_service_call = 16;

    // With `reference_clock` the program is never moved on while it spins: every call
    // takes its time, as on a PC that never sleeps.
    HeadlessHost(std::vector<Command> commands, bool reference_clock)
        : commands_(std::move(commands)), reference_clock_(reference_clock) {}
    void attach(machine::Machine& machine) { machine_ = &machine; }

    machine::MachineTime now() override { return time_; }
    machine::MachineTime service_cost() const override { return cycles_per_service_call; }
    void sleep(machine::SleepReason reason, machine::MachineTime latest, machine::MachineTime next_tick) override;
    void collect_input(std::vector<machine::InputEvent>& events) override;
    void present(const machine::DisplaySnapshot&) override {}
    void speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) override;

    // Writes what is still open (the audio recording); call once the run has ended.
    void finish();
    // The visible text screen as 25 lines of UTF-8.
    std::string screen_text() const;
    // The first problem a command met (an unwritable file), empty when none.
    const std::string& error() const { return error_; }

private:
    // What the script does while the program is idle; true when it gave input or ran
    // commands, so that no time may pass in this idle moment.
    bool act(machine::SleepReason reason);
    // Runs commands until one lets the program go on; throws HostStop at the end.
    void run_commands();
    void execute(const Command& command);
    void note_error(const Command& command, const std::string& what);

    std::vector<Command> commands_;
    const bool reference_clock_;
    size_t next_ = 0;
    machine::Machine* machine_ = nullptr;
    machine::MachineTime time_ = 0;
    std::vector<machine::InputEvent> pending_;
    bool resume_ = false;
    bool waiting_ = false;
    uint64_t wait_until_tick_ = 0;
    bool release_after_seen_ = false;
    uint64_t click_tick_ = 0;

    bool recording_ = false;
    std::string audio_path_;
    machine::MachineTime audio_start_ = 0;
    machine::SpeakerChange audio_at_start_;
    std::vector<machine::SpeakerChange> speaker_;  // since the recording began
    bool sounding_ = false;
    uint16_t divisor_ = 0;
    std::string error_;
};

}  // namespace headless
