// web_host.h: WebHost, the machine's side of the browser page: real time from the
// page's clock, a sleep that gives the browser the thread until the next tick or
// input, an input queue the page's event handlers fill, frames painted onto the
// canvas, and the speaker rendered for the page's sound output.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "machine/display/frame.h"
#include "machine/display/frame_keeper.h"
#include "machine/host.h"
#include "machine/speaker_wave.h"

namespace web {

class WebHost : public machine::Host {
public:
    WebHost();

    machine::MachineTime now() override;
    void sleep(machine::SleepReason reason, machine::MachineTime latest, machine::MachineTime next_tick) override;
    void collect_input(std::vector<machine::InputEvent>& events) override;
    void present(const machine::DisplaySnapshot& display) override;
    void speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) override;
    void program_ending() override { ending_ = true; }

    // Page events (while the program waits).
    void push_input(const machine::InputEvent& event);
    // The page's sound output runs at `rate_hz` from now on.
    void sound_ready(uint32_t rate_hz);
    // The next `count` samples for the page's sound output; false once the speaker
    // has been quiet long enough that the page may stop asking.
    bool render_sound(float* out, size_t count);
    // A paused machine's clock stands still and the program is held at its next
    // wait; the speaker is silent meanwhile.
    void set_paused(bool paused);

private:
    void paint(int first, int end);
    machine::MachineTime sound_time_now();
    // The machine time the page's clock says, with no ticks left to run.
    machine::MachineTime page_time() const;
    // The page's time at which the machine's clock started, the pauses left out.
    double origin_ms() const { return start_ms_ + paused_ms_; }

    const double start_ms_;
    std::vector<machine::InputEvent> input_;
    bool ending_ = false;
    bool paused_ = false;
    bool showing_text_ = true;  // as the page was last told
    double paused_since_ms_ = 0;
    double paused_ms_ = 0;  // the pauses' length so far
    machine::MachineTime time_skipped_ = 0;  // machine time that passed in no real time
    double last_yield_ms_ = 0;
    // After a wake-up past a tick, how far the machine's clock is behind the page's
    // while the ticks due run one by one; a program that keeps running without a
    // wait for them has the clock back at this page time.
    machine::MachineTime lag_ = 0;
    double lag_ends_ms_ = 0;
    machine::MachineTime last_activity_ = 0;  // the last picture, sound or input

    machine::FrameKeeper keeper_;
    machine::PointerOverlay pointer_;  // as painted
    std::vector<uint8_t> rgba_;       // the canvas's bytes

    std::optional<machine::SpeakerWave> wave_;
    bool sound_active_ = false;  // the page's output is running
    machine::MachineTime sound_started_at_ = 0;
    uint64_t samples_since_start_ = 0;
    uint64_t quiet_samples_ = 0;
    std::vector<int16_t> samples_;
};

}  // namespace web
