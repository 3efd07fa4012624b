// real_time_host.cpp: RealTimeHost's clock, sleep, input queue, stop and pause.
#include "hosts/kit/real_time_host.h"

#include <variant>

namespace hosts {
namespace {
constexpr uint64_t nanoseconds_per_second = 1000000000;
}  // namespace

RealTimeHost::RealTimeHost(Speaker speaker, std::function<void()> program_ending)
    : start_(Clock::now()), speaker_(std::move(speaker)), program_ending_(std::move(program_ending)) {}

machine::MachineTime RealTimeHost::now() {
    const uint64_t elapsed_ns =
        uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count() - paused_ns_.load());
    // Whole seconds and the rest apart, so the products stay far inside 64 bits.
    return elapsed_ns / nanoseconds_per_second * machine::pit_hz +
           elapsed_ns % nanoseconds_per_second * machine::pit_hz / nanoseconds_per_second + time_skipped_.load();
}

RealTimeHost::Clock::time_point RealTimeHost::real_time_of(machine::MachineTime t) const {
    const machine::MachineTime skipped = time_skipped_.load();
    t = t > skipped ? t - skipped : 0;
    // Rounded up, so that a sleep until the next tick wakes with the tick due, never a
    // nanosecond before it (which would cost a second wake-up).
    const uint64_t ns = t / machine::pit_hz * nanoseconds_per_second +
                        (t % machine::pit_hz * nanoseconds_per_second + machine::pit_hz - 1) / machine::pit_hz;
    return start_ + std::chrono::nanoseconds(int64_t(ns) + paused_ns_.load());
}

// Real time passes by itself: the program sleeps until input or the next tick.
void RealTimeHost::sleep(machine::SleepReason, machine::MachineTime, machine::MachineTime next_tick) {
    std::unique_lock lock(input_mutex_);
    if (paused_) {
        const auto from = Clock::now();
        input_arrived_.wait(lock, [this] { return !paused_.load() || stopping_.load() || time_runs_free_.load(); });
        paused_ns_ += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - from).count();
    }
    input_arrived_.wait_until(lock, real_time_of(next_tick),
                              [this] { return !input_.empty() || stopping_.load() || time_runs_free_.load(); });
    if (stopping_) throw machine::HostStop{};
    if (time_runs_free_) {
        const machine::MachineTime present = now();
        if (next_tick > present) time_skipped_ += next_tick - present;
    }
}

void RealTimeHost::collect_input(std::vector<machine::InputEvent>& events) {
    if (!input_waiting_.load(std::memory_order_acquire)) return;  // the common case costs no lock
    std::lock_guard lock(input_mutex_);
    events.insert(events.end(), input_.begin(), input_.end());
    input_.clear();
    input_waiting_.store(false, std::memory_order_release);
}

void RealTimeHost::push_input(const machine::InputEvent& event) {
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

void RealTimeHost::stop_program() {
    {
        std::lock_guard lock(input_mutex_);
        stopping_ = true;
    }
    input_arrived_.notify_one();
}

void RealTimeHost::let_time_run_free() {
    {
        std::lock_guard lock(input_mutex_);
        time_runs_free_ = true;
    }
    input_arrived_.notify_one();
}

void RealTimeHost::set_paused(bool paused) {
    {
        std::lock_guard lock(input_mutex_);
        paused_ = paused;
    }
    input_arrived_.notify_one();
}

void RealTimeHost::program_ending() {
    ending_ = true;
    let_time_run_free();
    if (program_ending_) program_ending_();
}

void RealTimeHost::speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) {
    if (speaker_) speaker_(when, sounding, divisor);
}

}  // namespace hosts
