// test_machine.h: a machine with a silent host, made current so that program code
// can be called directly from a test (no script, no program thread).
#pragma once

#include <functional>
#include <vector>

#include "machine/host.h"
#include "machine/machine.h"

namespace test_support {

class QuietHost : public machine::Host {
public:
    machine::MachineTime now() override { return time; }
    // Waiting moves the virtual clock to the next tick, so tick waits finish.
    void sleep(machine::SleepReason reason, machine::MachineTime, machine::MachineTime next_tick) override {
        time = next_tick;
        if (on_sleep) on_sleep(reason);
    }
    void collect_input(std::vector<machine::InputEvent>& events) override {
        events.insert(events.end(), input.begin(), input.end());
        input.clear();
    }
    void present(const machine::DisplaySnapshot&) override {}
    void speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) override {
        speaker.push_back({when, sounding, divisor});
    }

    struct Change {
        machine::MachineTime when;
        bool sounding;
        uint16_t divisor;
    };
    machine::MachineTime time = 0;
    // Called at every sleep, e.g. to look at the screen or to type the next key.
    std::function<void(machine::SleepReason)> on_sleep;
    std::vector<machine::InputEvent> input;
    std::vector<Change> speaker;
};

// Owns a QuietHost and a Machine of the given personality, current for its lifetime.
class TestMachine {
public:
    explicit TestMachine(const machine::MachineConfig& config = {}) : pc_(config, host_) { pc_.make_current(); }
    machine::Machine& pc() { return pc_; }
    QuietHost& host() { return host_; }

private:
    QuietHost host_;
    machine::Machine pc_;
};

}  // namespace test_support
