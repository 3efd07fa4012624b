// machine_host.cpp: WindowHost's clock, sleep, queues and frame hand-over.
#include "hosts/window/machine_host.h"

#include <iterator>

namespace window {
namespace {
// How long a hidden pointer stays on the screen before the window drops it.
constexpr auto pointer_hold = std::chrono::milliseconds(60);
constexpr uint64_t nanoseconds_per_second = 1000000000;
// Everything of the display hardware and the pointer that the picture depends on, as
// bytes: a program that hides and shows the pointer, or rewrites a cell with what it
// held, changes the machine's display version but not the picture.
void capture_display_state(const machine::VideoState& v, const machine::PointerState& pointer, std::vector<uint8_t>& out) {
    out.clear();
    const uint8_t fixed[] = {v.bios_mode, v.hercules.mode_control, v.cursor_row, v.cursor_column, v.cursor_start,
                             v.cursor_end, uint8_t(v.page_offset_bytes), uint8_t(v.page_offset_bytes >> 8),
                             uint8_t(pointer.visible), uint8_t(pointer.x), uint8_t(pointer.x >> 8), uint8_t(pointer.y),
                             uint8_t(pointer.y >> 8), uint8_t(pointer.x_range), uint8_t(pointer.x_range >> 8),
                             uint8_t(pointer.y_range), uint8_t(pointer.y_range >> 8)};
    out.insert(out.end(), std::begin(fixed), std::end(fixed));
    out.insert(out.end(), v.memory.begin(), v.memory.end());
    out.insert(out.end(), v.dac.begin(), v.dac.end());
    if (v.planar()) {
        constexpr size_t shown_plane_bytes = 40 * 200;
        for (const auto& plane : v.planes) out.insert(out.end(), plane.begin(), plane.begin() + shown_plane_bytes);
    }
}

}  // namespace

WindowHost::WindowHost(std::function<void()> wake_window, std::function<void(machine::MachineTime, bool, uint16_t)> speaker,
                       std::function<void()> program_ending)
    : start_(Clock::now()),
      wake_window_(std::move(wake_window)),
      speaker_(std::move(speaker)),
      program_ending_(std::move(program_ending)) {}

machine::MachineTime WindowHost::now() {
    const uint64_t elapsed_ns = uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count());
    // Whole seconds and the rest apart, so the products stay far inside 64 bits.
    return elapsed_ns / nanoseconds_per_second * machine::pit_hz +
           elapsed_ns % nanoseconds_per_second * machine::pit_hz / nanoseconds_per_second + time_skipped_.load();
}

WindowHost::Clock::time_point WindowHost::real_time_of(machine::MachineTime t) const {
    const machine::MachineTime skipped = time_skipped_.load();
    t = t > skipped ? t - skipped : 0;
    // Rounded up, so that a sleep until the next tick wakes with the tick due, never a
    // nanosecond before it (which would cost a second wake-up).
    const uint64_t ns = t / machine::pit_hz * nanoseconds_per_second +
                        (t % machine::pit_hz * nanoseconds_per_second + machine::pit_hz - 1) / machine::pit_hz;
    return start_ + std::chrono::nanoseconds(int64_t(ns));
}

// Real time passes by itself: the program sleeps until input or the next tick.
void WindowHost::sleep(machine::SleepReason, machine::MachineTime, machine::MachineTime next_tick) {
    std::unique_lock lock(input_mutex_);
    input_arrived_.wait_until(lock, real_time_of(next_tick),
                              [this] { return !input_.empty() || stopping_.load() || time_runs_free_.load(); });
    if (stopping_) throw machine::HostStop{};
    if (time_runs_free_) {
        const machine::MachineTime present = now();
        if (next_tick > present) time_skipped_ += next_tick - present;
    }
}

void WindowHost::collect_input(std::vector<machine::InputEvent>& events) {
    if (!input_waiting_.load(std::memory_order_acquire)) return;  // the common case costs no lock
    std::lock_guard lock(input_mutex_);
    events.insert(events.end(), input_.begin(), input_.end());
    input_.clear();
    input_waiting_.store(false, std::memory_order_release);
}

void WindowHost::push_input(const machine::InputEvent& event) {
    {
        std::lock_guard lock(input_mutex_);
        input_.push_back(event);
        input_waiting_.store(true, std::memory_order_release);
    }
    input_arrived_.notify_one();
}

void WindowHost::stop_program() {
    {
        std::lock_guard lock(input_mutex_);
        stopping_ = true;
    }
    input_arrived_.notify_one();
}

void WindowHost::let_time_run_free() {
    {
        std::lock_guard lock(input_mutex_);
        time_runs_free_ = true;
    }
    input_arrived_.notify_one();
}

void WindowHost::program_ending() {
    let_time_run_free();
    if (program_ending_) program_ending_();
}

void WindowHost::present(const machine::DisplaySnapshot& display) {
    if (!display.video) return;
    capture_display_state(*display.video, display.pointer, next_state_);
    if (next_state_ == shown_state_) return;  // the same picture: nothing to draw or send
    shown_state_.swap(next_state_);
    const auto now_real = Clock::now();
    ShownFrame shown;
    shown.plain = machine::render_display(*display.video);
    const machine::PointerState& pointer = display.pointer;
    if (pointer.visible) {
        machine::draw_pointer(shown.plain, *display.video, pointer);
        last_shown_pointer_ = pointer;
        pointer_was_visible_ = true;
    } else {
        if (pointer_was_visible_) {
            pointer_was_visible_ = false;
            pointer_hidden_at_ = now_real;
        }
        if (last_shown_pointer_.visible && now_real < pointer_hidden_at_ + pointer_hold) {
            shown.with_pointer = shown.plain;
            machine::draw_pointer(shown.with_pointer, *display.video, last_shown_pointer_);
            shown.pointer_held_until = pointer_hidden_at_ + pointer_hold;
        }
    }
    bool was_new = false;
    {
        std::lock_guard lock(frame_mutex_);
        was_new = frame_new_;
        frame_ = std::move(shown);
        frame_new_ = true;
    }
    // One wake-up per frame the window has not collected yet is enough.
    if (!was_new && wake_window_) wake_window_();
}

bool WindowHost::take_frame(ShownFrame& frame) {
    std::lock_guard lock(frame_mutex_);
    if (!frame_new_) return false;
    frame = std::move(frame_);
    frame_ = {};
    frame_new_ = false;
    return true;
}

void WindowHost::speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) {
    if (speaker_) speaker_(when, sounding, divisor);
}

}  // namespace window
