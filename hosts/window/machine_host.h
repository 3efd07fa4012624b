// machine_host.h: WindowHost, the machine's side of the window: real time from the
// steady clock, a sleep that wakes on input, an input queue filled by the window
// thread, and rendered frames handed back to it. It knows nothing of SDL, so a
// benchmark can drive it without a display.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include <optional>

#include "hosts/kit/pointer_hold.h"
#include "machine/display/frame.h"
#include "machine/display/frame_keeper.h"
#include "machine/host.h"
#include "machine/speaker_wave.h"

namespace window {

// What changed for the window since it last looked: the rows of the frame painted
// again, and the pointer drawn over it. For a moment after the driver hid the
// pointer the window goes on showing it, so that the hide, draw, show of a quick
// update never reaches the screen as a flicker.
struct FrameUpdate {
    std::vector<machine::RowRange> rows;  // everything when the frame's size changed
    bool pointer_changed = false;
    machine::PointerOverlay pointer;
    std::optional<std::chrono::steady_clock::time_point> pointer_held_until;  // then the window drops it
};

class WindowHost : public machine::Host {
public:
    using Clock = std::chrono::steady_clock;
    // `wake_window` is called from the program's thread when a frame is ready, and
    // `program_ending` when the program begins to end; neither may block. `speaker`
    // receives the speaker's changes (may be empty: silence).
    WindowHost(std::function<void()> wake_window,
               std::function<void(machine::MachineTime, bool, uint16_t)> speaker,
               std::function<void()> program_ending = {});

    // Program thread (machine::Host).
    machine::MachineTime now() override;
    void sleep(machine::SleepReason reason, machine::MachineTime latest, machine::MachineTime next_tick) override;
    void collect_input(std::vector<machine::InputEvent>& events) override;
    void present(const machine::DisplaySnapshot& display) override;
    void speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) override;
    void program_ending() override;

    // Window thread.
    void push_input(const machine::InputEvent& event);
    // Brings `frame` (the window's copy) up to the newest picture, copying only the
    // rows that changed; false when nothing changed since the last take.
    bool take_update(machine::Frame& frame, FrameUpdate& update);
    // Waits until the program has a picture to take or `until` passes; whether it has.
    // The first picture goes straight to the window this way, not through its events.
    bool wait_for_update(Clock::time_point until);
    // From now on the program's waits throw machine::HostStop.
    void stop_program();
    // From now on nobody watches: each wait for the clock passes at once, the
    // machine's clock moving on to the time waited for.
    void let_time_run_free();

    // The colour a monochrome monitor glows in (white 0xFFFFFF, amber, green); set
    // before the program starts.
    void set_phosphor(uint32_t colour) { phosphor_ = colour; }

    // While paused the program's clock stands still: its next wait lasts until the
    // window resumes it, and that time never reaches the machine's clock.
    void set_paused(bool paused);
    bool paused() const { return paused_.load(); }
    // A recording of the speaker from now on; stop_recording renders it at `rate`
    // (nothing when none was running).
    void start_recording();
    std::optional<std::vector<int16_t>> stop_recording(uint32_t rate);
    bool recording();

    // The real time at which the machine's clock first reads `t`.
    Clock::time_point real_time_of(machine::MachineTime t) const;

private:
    const Clock::time_point start_;
    std::function<void()> wake_window_;
    std::function<void(machine::MachineTime, bool, uint16_t)> speaker_;
    std::function<void()> program_ending_;
    std::atomic<bool> time_runs_free_{false};
    std::atomic<machine::MachineTime> time_skipped_{0};  // machine time that passed in no real time
    std::atomic<bool> paused_{false};
    uint32_t phosphor_ = 0xFFFFFF;
    std::atomic<int64_t> paused_ns_{0};  // real time the program spent paused, not on its clock

    std::mutex record_mutex_;  // the recording, shared by the program and window threads
    machine::SpeakerChange speaker_now_;
    bool recording_ = false;
    machine::SpeakerChange recording_from_;
    std::vector<machine::SpeakerChange> recorded_;

    std::mutex input_mutex_;
    std::condition_variable input_arrived_;
    std::vector<machine::InputEvent> input_;
    std::atomic<bool> input_waiting_{false};
    std::atomic<bool> stopping_{false};

    std::mutex frame_mutex_;  // the hand-over below
    machine::Frame shared_frame_;
    std::vector<uint8_t> rows_changed_;  // per row of shared_frame_, since the window's last take
    bool resized_ = false;
    FrameUpdate pointer_update_;
    bool frame_new_ = false;
    std::condition_variable frame_arrived_;

    // Program thread only.
    machine::FrameKeeper keeper_;
    machine::PointerOverlay sent_pointer_;
    std::optional<Clock::time_point> sent_held_until_;
    hosts::PointerHold pointer_hold_;
};

}  // namespace window
