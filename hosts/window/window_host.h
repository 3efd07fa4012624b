// window_host.h: WindowHost, the machine's side of the window: the kit's real-time
// core (clock, sleep, input queue, pause), rendered frames handed to the window
// thread, and the speaker's recording. It knows nothing of SDL, so a benchmark can
// drive it without a display.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "hosts/kit/pointer_hold.h"
#include "hosts/kit/real_time_host.h"
#include "machine/display/frame.h"
#include "machine/display/frame_keeper.h"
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

class WindowHost : public hosts::RealTimeHost {
public:
    // `wake_window` is called from the program's thread when a frame is ready, and
    // `program_ending` when the program begins to end; neither may block. `speaker`
    // receives the speaker's changes (may be empty: silence).
    WindowHost(std::function<void()> wake_window, Speaker speaker, std::function<void()> program_ending = {});

    // Program thread (machine::Host).
    void present(const machine::DisplaySnapshot& display) override;
    void speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) override;

    // Window thread.
    // Brings `frame` (the window's copy) up to the newest picture, copying only the
    // rows that changed; false when nothing changed since the last take.
    bool take_update(machine::Frame& frame, FrameUpdate& update);
    // Waits until the program has a picture to take or `until` passes; whether it has.
    // The first picture goes straight to the window this way, not through its events.
    bool wait_for_update(Clock::time_point until);
    // The newest picture, copied without taking it (the next take_update still sees
    // it all); false when there is none yet. For a window shown before the window
    // thread takes its first update.
    bool peek_picture(machine::Frame& frame);
    // Whether the display shows a text mode (menus, text play) rather than graphics
    // (the Jigsaw): a gamepad steers by keys in the one and by the pointer in the other.
    bool showing_text() const { return showing_text_.load(); }

    // The colour a monochrome monitor glows in (white 0xFFFFFF, amber, green); set
    // before the program starts.
    void set_phosphor(uint32_t colour) { phosphor_ = colour; }

    // A recording of the speaker from now on; stop_recording renders it at `rate`
    // (nothing when none was running).
    void start_recording();
    std::optional<std::vector<int16_t>> stop_recording(uint32_t rate);
    bool recording();

private:
    std::function<void()> wake_window_;
    std::atomic<bool> showing_text_{true};
    uint32_t phosphor_ = 0xFFFFFF;

    std::mutex record_mutex_;  // the recording, shared by the program and window threads
    machine::SpeakerChange speaker_now_;
    bool recording_ = false;
    machine::SpeakerChange recording_from_;
    std::vector<machine::SpeakerChange> recorded_;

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
