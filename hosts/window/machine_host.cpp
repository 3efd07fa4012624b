// machine_host.cpp: WindowHost's clock, sleep, queues and frame hand-over.
#include "hosts/window/machine_host.h"
#include "machine/display/palette.h"

#include <algorithm>
#include <variant>

namespace window {
namespace {
// Joins two threads: the program thread reads the clock, sleeps, collects input and presents
// frames, while the window thread queues input and takes updates. Machine time is the real time
// since start_ less the pauses, plus time_skipped_, in units of 1 / pit_hz seconds. input_mutex_
// covers the input queue and changes to the stop, pause and free-run flags, frame_mutex_ the
// picture handed over, and record_mutex_ the recording. Changed rows pile up until take_update
// collects them, so a slow window misses intermediate pictures but no changed row.
constexpr uint64_t nanoseconds_per_second = 1000000000;
}  // namespace

// Machine time zero is the moment of construction. Each callback is tested before it is called, so
// an empty one is simply skipped.
WindowHost::WindowHost(std::function<void()> wake_window, std::function<void(machine::MachineTime, bool, uint16_t)> speaker,
                       std::function<void()> program_ending)
    : start_(Clock::now()),
      wake_window_(std::move(wake_window)),
      speaker_(std::move(speaker)),
      program_ending_(std::move(program_ending)) {}

machine::MachineTime WindowHost::now() {
    const uint64_t elapsed_ns =
        uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count() - paused_ns_.load());
    // Whole seconds and the rest apart, so the products stay far inside 64 bits.
    return elapsed_ns / nanoseconds_per_second * machine::pit_hz +
           elapsed_ns % nanoseconds_per_second * machine::pit_hz / nanoseconds_per_second + time_skipped_.load();
}

// The inverse of now(). Skipped machine time took no real time and is taken off first; a `t`
// inside the skipped part counts as 0, so it never yields a time before start_.
WindowHost::Clock::time_point WindowHost::real_time_of(machine::MachineTime t) const {
    const machine::MachineTime skipped = time_skipped_.load();
    t = t > skipped ? t - skipped : 0;
    // Rounded up, so that a sleep until the next tick wakes with the tick due, never a
    // nanosecond before it (which would cost a second wake-up).
    const uint64_t ns = t / machine::pit_hz * nanoseconds_per_second +
                        (t % machine::pit_hz * nanoseconds_per_second + machine::pit_hz - 1) / machine::pit_hz;
    return start_ + std::chrono::nanoseconds(int64_t(ns) + paused_ns_.load());
}

// Real time passes by itself: the program sleeps until input or the next tick.
void WindowHost::sleep(machine::SleepReason, machine::MachineTime, machine::MachineTime next_tick) {
    // Held from the first look at the flags until the wait lets go of it, so a change made under
    // the same mutex cannot slip in between unnoticed.
    std::unique_lock lock(input_mutex_);
    if (paused_) {
        const auto from = Clock::now();
        // Input does not end a pause; it stays queued for the wait below.
        input_arrived_.wait(lock, [this] { return !paused_.load() || stopping_.load() || time_runs_free_.load(); });
        // Added before real_time_of is called below, so the deadline moves back by the length of
        // the pause and now() goes on from where the wait began.
        paused_ns_ += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - from).count();
    }
    // The condition is tested before blocking, so input already queued returns at once.
    input_arrived_.wait_until(lock, real_time_of(next_tick),
                              [this] { return !input_.empty() || stopping_.load() || time_runs_free_.load(); });
    // Comes before the free-run step, so a stop wins when both flags are set.
    if (stopping_) throw machine::HostStop{};
    if (time_runs_free_) {
        const machine::MachineTime present = now();
        // The rest of the wait is added to the clock instead of slept: at 1000 with the next tick
        // at 1600, 600 is added and now() reads at least 1600. A tick already past adds nothing,
        // so the clock never goes back.
        if (next_tick > present) time_skipped_ += next_tick - present;
    }
}

// Appends to `events` and keeps what the caller already had there.
void WindowHost::collect_input(std::vector<machine::InputEvent>& events) {
    if (!input_waiting_.load(std::memory_order_acquire)) return;  // the common case costs no lock
    std::lock_guard lock(input_mutex_);
    events.insert(events.end(), input_.begin(), input_.end());
    input_.clear();
    // Cleared under the mutex that push_input sets it under, so the flag and the queue cannot
    // disagree once the lock is released.
    input_waiting_.store(false, std::memory_order_release);
}

// Two positions, a button and a third position leave the second position, the button and the third
// in the queue.
void WindowHost::push_input(const machine::InputEvent& event) {
    bool was_empty = false;
    {
        std::lock_guard lock(input_mutex_);
        was_empty = input_.empty();
        // A pointer position the program has not collected yet is only replaced by the
        // next: it could never have seen the first. Anything queued after it (a button)
        // keeps its order.
        if (!was_empty && std::holds_alternative<machine::PointerAt>(event) &&
            std::holds_alternative<machine::PointerAt>(input_.back()))
            input_.back() = event;
        else
            input_.push_back(event);
        input_waiting_.store(true, std::memory_order_release);
    }
    // The program was woken for the first event already queued.
    if (was_empty) input_arrived_.notify_one();
}

// The flag is atomic, yet it is set under the mutex: otherwise it could change between sleep's
// test and its blocking, and the notification would be lost.
void WindowHost::stop_program() {
    {
        std::lock_guard lock(input_mutex_);
        stopping_ = true;
    }
    input_arrived_.notify_one();
}

// May be called from either thread and more than once; nothing sets the flag back.
void WindowHost::let_time_run_free() {
    {
        std::lock_guard lock(input_mutex_);
        time_runs_free_ = true;
    }
    input_arrived_.notify_one();
}

// Time is set free first, so the program's remaining waits already pass at once when the callback
// runs.
void WindowHost::program_ending() {
    let_time_run_free();
    if (program_ending_) program_ending_();
}

void WindowHost::present(const machine::DisplaySnapshot& display) {
    if (!display.video) return;
    // keeper_ holds the program thread's own untinted frame and reports the rows this update
    // changed in it.
    const std::vector<machine::RowRange>& rows = keeper_.update(*display.video);
    const machine::Frame& frame = keeper_.frame();
    const auto now_real = Clock::now();

    // The pointer as the window should show it now, held a moment after a hide.
    machine::PointerOverlay pointer;
    std::optional<Clock::time_point> held_until;
    if (display.pointer.visible) pointer = machine::pointer_overlay(frame, *display.video, display.pointer);
    if (const auto held = pointer_hold_.held(display.pointer, now_real)) {
        pointer = machine::pointer_overlay(frame, *display.video, held->pointer);
        held_until = held->until;
    }
    // A held pointer whose time ran out is gone from the window by now.
    if (sent_held_until_ && now_real >= *sent_held_until_) {
        sent_pointer_ = {};
        sent_held_until_.reset();
    }
    // The deadline is compared as well: the same pointer must be sent again when its hold begins,
    // moves or ends.
    const bool pointer_changed = !(pointer == sent_pointer_) || held_until != sent_held_until_;
    if (rows.empty() && !pointer_changed) return;  // the same picture: nothing to send, no wake-up

    bool was_new = false;
    {
        std::lock_guard lock(frame_mutex_);
        bool whole_frame_copied = false;
        if (shared_frame_.width != frame.width || shared_frame_.height != frame.height) {
            shared_frame_ = frame;
            // One entry per row, so it has to be sized together with shared_frame_.
            rows_changed_.assign(size_t(frame.height), 1);
            resized_ = true;
            whole_frame_copied = true;
        } else {
            for (const machine::RowRange& range : rows) {
                // `end` is the first row not included: rows 10 to 12 at a width of 640 are pixels
                // 6400 up to 7680.
                const size_t from = size_t(range.first) * size_t(frame.width), to = size_t(range.end) * size_t(frame.width);
                std::copy(frame.pixels.begin() + ptrdiff_t(from), frame.pixels.begin() + ptrdiff_t(to),
                          shared_frame_.pixels.begin() + ptrdiff_t(from));
                std::fill(rows_changed_.begin() + range.first, rows_changed_.begin() + range.end, 1);
            }
        }
        // A monochrome monitor glows in its phosphor's colour.
        const bool monochrome = display.video->bios_mode == 7 || display.video->hercules_graphics();
        // Only pixels copied just now are tinted. tint takes the level from the blue channel, so a
        // second pass over a row in a phosphor without blue would turn it black.
        if (monochrome && phosphor_ != machine::mono_bright) {
            const auto tint = [this](uint32_t& pixel) {
                const uint32_t level = pixel & 0xFF;  // grey: every channel alike
                pixel = (((phosphor_ >> 16 & 0xFF) * level / 255) << 16) | (((phosphor_ >> 8 & 0xFF) * level / 255) << 8) |
                        ((phosphor_ & 0xFF) * level / 255);
            };
            if (whole_frame_copied) std::for_each(shared_frame_.pixels.begin(), shared_frame_.pixels.end(), tint);
            else
                for (const machine::RowRange& range : rows)
                    std::for_each(shared_frame_.pixels.begin() + ptrdiff_t(size_t(range.first) * size_t(frame.width)),
                                  shared_frame_.pixels.begin() + ptrdiff_t(size_t(range.end) * size_t(frame.width)), tint);
        }
        // When the pointer did not change, one sent earlier and not yet taken stays in place for
        // the window.
        if (pointer_changed) {
            pointer_update_.pointer_changed = true;
            pointer_update_.pointer = pointer;
            pointer_update_.pointer_held_until = held_until;
        }
        was_new = frame_new_;
        frame_new_ = true;
    }
    // These belong to the program thread alone and need no lock. The pointer can be moved from
    // here because the window's copy was made above.
    if (pointer_changed) {
        sent_pointer_ = std::move(pointer);
        sent_held_until_ = held_until;
    }
    // One wake-up per update the window has not collected yet is enough.
    if (!was_new) {
        frame_arrived_.notify_all();
        if (wake_window_) wake_window_();
    }
}

// Returns at once if an update is already waiting, and leaves it for take_update to collect.
bool WindowHost::wait_for_update(Clock::time_point until) {
    std::unique_lock lock(frame_mutex_);
    return frame_arrived_.wait_until(lock, until, [this] { return frame_new_; });
}

bool WindowHost::take_update(machine::Frame& frame, FrameUpdate& update) {
    update = {};
    std::lock_guard lock(frame_mutex_);
    if (!frame_new_) return false;
    frame_new_ = false;
    // The caller's size is compared too, so a window starting with an empty frame gets the whole
    // picture even if resized_ was cleared by an earlier take.
    if (resized_ || frame.width != shared_frame_.width || frame.height != shared_frame_.height) {
        frame = shared_frame_;
        resized_ = false;
        std::fill(rows_changed_.begin(), rows_changed_.end(), 0);
        update.rows.push_back({0, frame.height});
    } else {
        for (int y = 0; y < frame.height; ++y) {
            if (!rows_changed_[size_t(y)]) continue;
            rows_changed_[size_t(y)] = 0;
            // Neighbouring rows are joined: rows 3, 4, 5 and 9 become the ranges 3 to 6 and 9 to
            // 10, ends excluded.
            if (!update.rows.empty() && update.rows.back().end == y) ++update.rows.back().end;
            else update.rows.push_back({y, y + 1});
        }
        for (const machine::RowRange& range : update.rows) {
            const size_t from = size_t(range.first) * size_t(frame.width), to = size_t(range.end) * size_t(frame.width);
            std::copy(shared_frame_.pixels.begin() + ptrdiff_t(from), shared_frame_.pixels.begin() + ptrdiff_t(to),
                      frame.pixels.begin() + ptrdiff_t(from));
        }
    }
    if (pointer_update_.pointer_changed) {
        update.pointer_changed = true;
        update.pointer = std::move(pointer_update_.pointer);
        update.pointer_held_until = pointer_update_.pointer_held_until;
        pointer_update_ = {};
    }
    return true;
}

void WindowHost::speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) {
    {
        std::lock_guard lock(record_mutex_);
        // Kept up to date without a recording too, so that start_recording knows of a tone already
        // sounding.
        speaker_now_ = {when, sounding, divisor};
        if (recording_) recorded_.push_back(speaker_now_);
    }
    if (speaker_) speaker_(when, sounding, divisor);
}

// The notification matters for resuming, which ends the wait in sleep. A new pause takes hold when
// sleep is next entered.
void WindowHost::set_paused(bool paused) {
    {
        std::lock_guard lock(input_mutex_);
        paused_ = paused;
    }
    input_arrived_.notify_one();
}

void WindowHost::start_recording() {
    std::lock_guard lock(record_mutex_);
    recording_ = true;
    recording_from_ = speaker_now_;
    // The state comes from the last change but the time is now, so a recording begun in mid-tone
    // starts with that tone and not with its past.
    recording_from_.when = now();
    recorded_.clear();
}

bool WindowHost::recording() {
    std::lock_guard lock(record_mutex_);
    return recording_;
}

std::optional<std::vector<int16_t>> WindowHost::stop_recording(uint32_t rate) {
    std::lock_guard lock(record_mutex_);
    if (!recording_) return std::nullopt;
    recording_ = false;
    // paused_ns_ grows only once a pause is over, so now() can fall back below a start read during
    // the pause; the recording then has length zero, not a negative one.
    const machine::MachineTime end = std::max(now(), recording_from_.when);
    return machine::render_speaker(recording_from_, recorded_, recording_from_.when, end, rate);
}

}  // namespace window
