// real_time_host.h: the machine's side of a host that plays in real time (the window,
// the terminal): time from the steady clock, a sleep that wakes on input or at the
// next tick, the input queue another thread fills, stop, pause, and the way out that
// nobody watches. What the host shows stays the host's own (present()).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "machine/host.h"

namespace hosts {

class RealTimeHost : public machine::Host {
public:
    using Clock = std::chrono::steady_clock;
    using Speaker = std::function<void(machine::MachineTime, bool, uint16_t)>;
    // `speaker` receives the speaker's changes (may be empty: silence). `program_ending`
    // is called on the program's thread when the program begins to end (may be empty);
    // it must not block.
    explicit RealTimeHost(Speaker speaker, std::function<void()> program_ending = {});

    // Program thread (machine::Host).
    machine::MachineTime now() override;
    void sleep(machine::SleepReason reason, machine::MachineTime latest, machine::MachineTime next_tick) override;
    void collect_input(std::vector<machine::InputEvent>& events) override;
    void speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) override;
    // The rest of the run is for nobody's eyes: time runs free from here.
    void program_ending() override;

    // The host's own thread.
    void push_input(const machine::InputEvent& event);
    // From now on the program's waits throw machine::HostStop.
    void stop_program();
    // From now on nobody watches: each wait for the clock passes at once, the
    // machine's clock moving on to the time waited for.
    void let_time_run_free();
    // While paused the program's clock stands still: its next wait lasts until the
    // host resumes it, and that time never reaches the machine's clock.
    void set_paused(bool paused);
    bool paused() const { return paused_.load(); }
    // Whether the program has begun to end.
    bool ending() const { return ending_.load(); }

    // The real time at which the machine's clock first reads `t`.
    Clock::time_point real_time_of(machine::MachineTime t) const;

private:
    const Clock::time_point start_;
    Speaker speaker_;
    std::function<void()> program_ending_;
    std::atomic<bool> ending_{false};
    std::atomic<bool> time_runs_free_{false};
    std::atomic<machine::MachineTime> time_skipped_{0};  // machine time that passed in no real time
    std::atomic<bool> paused_{false};
    std::atomic<int64_t> paused_ns_{0};  // real time the program spent paused, not on its clock

    std::mutex input_mutex_;
    std::condition_variable input_arrived_;
    std::vector<machine::InputEvent> input_;
    std::atomic<bool> input_waiting_{false};
    std::atomic<bool> stopping_{false};
};

}  // namespace hosts
