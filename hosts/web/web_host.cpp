// web_host.cpp: WebHost's clock, sleep, input queue, canvas painting and sound.
#include "hosts/web/web_host.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "hosts/web/browser.h"
#include "machine/display/render_modes.h"

namespace web {
namespace {

// Sound is played this long after the machine made it: the page's output asks for
// samples in blocks of about 20 ms and may be called late while the program runs.
constexpr machine::MachineTime sound_latency = machine::pit_hz * 100 / 1000;
// Drift between the sound output's clock and the page's beyond this is corrected.
constexpr machine::MachineTime drift_limit = machine::pit_hz * 60 / 1000;
// Silence for this long lets the page stop its sound output.
constexpr uint64_t quiet_seconds_before_stop = 2;
// A program that keeps running without a wait still gives the browser the thread
// this often, so the page stays alive (input, painting).
constexpr double longest_run_ms = 50;
// Every wake-up of the page costs the browser far more than the tick it runs (an
// empty timer at the tick rate alone is most of a percent of a core). Once the
// screen and the speaker have been still this long while the program waits for
// input, the page sleeps over this many ticks at a time and then runs them one
// after the other, the program seeing each as it would have on time.
constexpr machine::MachineTime stillness_before_long_sleeps = 2 * machine::pit_hz;
constexpr uint64_t ticks_per_long_sleep = 4;

machine::MachineTime cycles_of_ms(double ms) { return machine::MachineTime(ms * double(machine::pit_hz) / 1000.0); }
double ms_of_cycles(machine::MachineTime t) { return double(t) * 1000.0 / double(machine::pit_hz); }

}  // namespace

WebHost::WebHost() : start_ms_(browser::now_ms()) {}

machine::MachineTime WebHost::page_time() const {
    return cycles_of_ms((paused_ ? paused_since_ms_ : browser::now_ms()) - origin_ms()) + time_skipped_;
}

void WebHost::set_paused(bool paused) {
    if (paused == paused_) return;
    if (paused) paused_since_ms_ = browser::now_ms();
    else paused_ms_ += browser::now_ms() - paused_since_ms_;
    paused_ = paused;
}

machine::MachineTime WebHost::now() {
    if (lag_ != 0 && browser::now_ms() >= lag_ends_ms_) lag_ = 0;
    return page_time() - lag_;
}

// Real time passes by itself: the browser has the thread until the next tick or input.
void WebHost::sleep(machine::SleepReason reason, machine::MachineTime, machine::MachineTime next_tick) {
    // Held while paused: the page wakes the wait when the pause ends.
    while (paused_ && !ending_) {
        browser::wait(60000);
        last_yield_ms_ = browser::now_ms();
    }
    if (lag_ != 0) {
        // Ticks the page slept through: each comes as soon as the program waits for
        // it, the clock standing at the tick, until the clock is the page's again.
        // Input that came meanwhile waits for that, so that it follows them.
        const machine::MachineTime page = page_time();
        if (next_tick <= page && browser::now_ms() < lag_ends_ms_) {
            lag_ = page - next_tick;
            return;
        }
        lag_ = 0;
    }
    if (!input_.empty()) return;
    if (ending_) {
        // What the program does on its way out is for nobody's eyes: its waits pass
        // at once, the machine's clock moving on to the time waited for.
        const machine::MachineTime present = now();
        if (next_tick > present) time_skipped_ += next_tick - present;
        return;
    }
    const double now_ms = browser::now_ms();
    const bool still = reason == machine::SleepReason::waiting_for_input && next_tick >= last_activity_ &&
                       next_tick - last_activity_ >= stillness_before_long_sleeps;
    const machine::MachineTime wake_at = still ? next_tick + (ticks_per_long_sleep - 1) * machine::cycles_per_tick : next_tick;
    // Rounded up, so that the wait ends with the tick due, not a moment before it.
    double wait_ms = std::ceil(origin_ms() + ms_of_cycles(wake_at - std::min(wake_at, time_skipped_)) - now_ms);
    if (wait_ms <= 0 && now_ms - last_yield_ms_ < longest_run_ms) return;
    browser::wait(std::max(wait_ms, 0.0));
    last_yield_ms_ = browser::now_ms();
    // Woken at or after the tick: the clock stands at it, and at each later one due.
    const machine::MachineTime page = page_time();
    if (page >= next_tick) {
        lag_ = page - next_tick;
        lag_ends_ms_ = last_yield_ms_ + longest_run_ms;
    }
}

void WebHost::collect_input(std::vector<machine::InputEvent>& events) {
    if (input_.empty() || now() < page_time()) return;  // behind the ticks still to come
    last_activity_ = now();
    events.insert(events.end(), input_.begin(), input_.end());
    input_.clear();
}

// A quick click may come and go before the program looks: the machine's mouse
// driver keeps a press for the next status read, as it does for every host.
void WebHost::push_input(const machine::InputEvent& event) {
    // A pointer position the program has not collected yet is only replaced by the
    // next: it could never have seen the first. Anything after it keeps its order.
    if (!input_.empty() && std::holds_alternative<machine::PointerAt>(event) &&
        std::holds_alternative<machine::PointerAt>(input_.back()))
        input_.back() = event;
    else
        input_.push_back(event);
}

void WebHost::present(const machine::DisplaySnapshot& display) {
    if (!display.video || ending_) return;
    last_activity_ = now();
    // A gamepad gives keys on text screens and steers the pointer over pictures.
    if (const bool text = machine::display::is_text_mode(*display.video); text != showing_text_) {
        showing_text_ = text;
        browser::text_mode(text);
    }
    const machine::Frame& frame = keeper_.frame();
    const int old_width = frame.width, old_height = frame.height;
    const std::vector<machine::RowRange>& rows = keeper_.update(*display.video);
    machine::PointerOverlay pointer;
    if (display.pointer.visible) pointer = machine::pointer_overlay(frame, *display.video, display.pointer);

    if (frame.width != old_width || frame.height != old_height) {
        rgba_.assign(size_t(frame.width) * size_t(frame.height) * 4, 0);
        browser::resize_canvas(frame.width, frame.height);
        pointer_ = std::move(pointer);
        paint(0, frame.height);
        return;
    }
    const bool pointer_moved = !(pointer == pointer_);
    const machine::PointerOverlay old_pointer = pointer_moved ? std::exchange(pointer_, std::move(pointer)) : machine::PointerOverlay{};
    for (const machine::RowRange& range : rows) paint(range.first, range.end);
    if (pointer_moved) {
        // Where the pointer stood and where it stands now.
        if (old_pointer.shown()) paint(old_pointer.y, old_pointer.y + old_pointer.height);
        if (pointer_.shown()) paint(pointer_.y, pointer_.y + pointer_.height);
    }
}

// Rows [first, end) of the frame with the pointer over them, onto the canvas.
void WebHost::paint(int first, int end) {
    const machine::Frame& frame = keeper_.frame();
    first = std::clamp(first, 0, frame.height);
    end = std::clamp(end, first, frame.height);
    if (first == end) return;
    const size_t width = size_t(frame.width);
    for (int y = first; y < end; ++y) {
        const uint32_t* source = frame.pixels.data() + size_t(y) * width;
        uint8_t* out = rgba_.data() + size_t(y) * width * 4;
        const bool pointer_row = pointer_.shown() && y >= pointer_.y && y < pointer_.y + pointer_.height;
        for (size_t x = 0; x < width; ++x) {
            uint32_t pixel = source[x];
            if (pointer_row && int(x) >= pointer_.x && int(x) < pointer_.x + pointer_.width)
                pixel = pointer_.pixels[size_t(y - pointer_.y) * size_t(pointer_.width) + (x - size_t(pointer_.x))];
            out[x * 4 + 0] = uint8_t(pixel >> 16);
            out[x * 4 + 1] = uint8_t(pixel >> 8);
            out[x * 4 + 2] = uint8_t(pixel);
            out[x * 4 + 3] = 0xFF;
        }
    }
    browser::paint_rows(rgba_.data() + size_t(first) * width * 4, frame.width, first, end - first);
}

machine::MachineTime WebHost::sound_time_now() {
    const machine::MachineTime t = now();
    return t > sound_latency ? t - sound_latency : 0;
}

void WebHost::sound_ready(uint32_t rate_hz) {
    if (!wave_ || wave_->rate_hz() != rate_hz) wave_.emplace(rate_hz);
}

void WebHost::speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) {
    // Before the player's first key or click the page may not sound: silence.
    last_activity_ = when;
    if (!wave_ || (!sound_active_ && !sounding)) return;
    wave_->add({when, sounding, divisor});
    quiet_samples_ = 0;
    if (!sound_active_) {
        sound_active_ = true;
        sound_started_at_ = sound_time_now();
        samples_since_start_ = 0;
        browser::start_sound();
    }
}

bool WebHost::render_sound(float* out, size_t count) {
    if (!wave_ || !sound_active_ || paused_) {
        std::fill(out, out + count, 0.0f);
        return sound_active_;  // a paused speaker sounds again after the pause
    }
    const uint32_t rate = wave_->rate_hz();
    machine::MachineTime next = sound_started_at_ + samples_since_start_ * machine::pit_hz / rate;
    // Keep the sound output's clock tied to the machine's.
    const machine::MachineTime wanted = sound_time_now();
    if ((next > wanted ? next - wanted : wanted - next) > drift_limit) {
        sound_started_at_ = next = wanted;
        samples_since_start_ = 0;
    }
    samples_.resize(count);
    wave_->render(next, samples_.data(), count);
    samples_since_start_ += count;
    for (size_t i = 0; i < count; ++i) out[i] = float(samples_[i]) / 32768.0f;
    quiet_samples_ = wave_->quiet() ? quiet_samples_ + count : 0;
    if (quiet_samples_ >= quiet_seconds_before_stop * rate) sound_active_ = false;
    return sound_active_;
}

}  // namespace web
