// window_host.cpp: WindowHost's frame hand-over and speaker recording.
#include "hosts/window/window_host.h"

#include <algorithm>

#include "machine/display/palette.h"
#include "machine/display/render_modes.h"

namespace window {

WindowHost::WindowHost(std::function<void()> wake_window, Speaker speaker, std::function<void()> program_ending)
    : RealTimeHost(std::move(speaker), std::move(program_ending)), wake_window_(std::move(wake_window)) {}

void WindowHost::present(const machine::DisplaySnapshot& display) {
    if (!display.video) return;
    // Atomic, because the window thread reads it without taking frame_mutex_.
    showing_text_ = machine::display::is_text_mode(*display.video);
    // Rendering and comparing happen before the lock is taken, on state only the program's thread
    // touches, so the window thread waits just for the copying below.
    const std::vector<machine::RowRange>& rows = keeper_.update(*display.video);
    const machine::Frame& frame = keeper_.frame();
    const auto now_real = Clock::now();

    // The pointer as the window should show it now, held a moment after a hide.
    machine::PointerOverlay pointer;
    std::optional<Clock::time_point> held_until;
    if (display.pointer.visible) pointer = machine::pointer_overlay(frame, *display.video, display.pointer);
    // A held pointer replaces whatever the snapshot gave, and its deadline travels with it so the
    // window can drop it unaided.
    if (const auto held = pointer_hold_.held(display.pointer, now_real)) {
        pointer = machine::pointer_overlay(frame, *display.video, held->pointer);
        held_until = held->until;
    }
    // A held pointer whose time ran out is gone from the window by now.
    if (sent_held_until_ && now_real >= *sent_held_until_) {
        // Forgetting it keeps the comparison below true to the screen: a pointer still hidden then
        // needs no message, while one shown again at the same place counts as changed.
        sent_pointer_ = {};
        sent_held_until_.reset();
    }
    const bool pointer_changed = !(pointer == sent_pointer_) || held_until != sent_held_until_;
    if (rows.empty() && !pointer_changed) return;  // the same picture: nothing to send, no wake-up

    bool was_new = false;
    {
        std::lock_guard lock(frame_mutex_);
        bool whole_frame_copied = false;
        // Also the way the first picture gets in, as shared_frame_ starts with another size. All
        // rows are marked, matching the full copy.
        if (shared_frame_.width != frame.width || shared_frame_.height != frame.height) {
            shared_frame_ = frame;
            rows_changed_.assign(size_t(frame.height), 1);
            resized_ = true;
            whole_frame_copied = true;
        } else {
            for (const machine::RowRange& range : rows) {
                const size_t from = size_t(range.first) * size_t(frame.width), to = size_t(range.end) * size_t(frame.width);
                std::copy(frame.pixels.begin() + ptrdiff_t(from), frame.pixels.begin() + ptrdiff_t(to),
                          shared_frame_.pixels.begin() + ptrdiff_t(from));
                // Marks add up over several presents until take_update clears them, so a slow
                // window misses no row.
                std::fill(rows_changed_.begin() + range.first, rows_changed_.begin() + range.end, 1);
            }
        }
        // A monochrome monitor glows in its phosphor's colour.
        const bool monochrome = display.video->bios_mode == 7 || display.video->hercules_graphics();
        // Only rows just copied from the grey frame may be tinted. With phosphor 0xFFB000, grey
        // 0x808080 becomes 0x805800 (128 * 176 / 255 = 88); a second pass would read level 0 from
        // its blue and turn it black. keeper_'s own frame stays grey.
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
        // A pointer update not yet collected is overwritten, since only the latest one matters to
        // the window.
        if (pointer_changed) {
            pointer_update_.pointer_changed = true;
            pointer_update_.pointer = pointer;
            pointer_update_.pointer_held_until = held_until;
        }
        was_new = frame_new_;
        frame_new_ = true;
    }
    if (pointer_changed) {
        // Moved only now, after the shared update has received its copy.
        sent_pointer_ = std::move(pointer);
        sent_held_until_ = held_until;
    }
    // One wake-up per update the window has not collected yet is enough.
    if (!was_new) {
        // Called with the lock released, so the woken thread, or the callback itself, can take
        // frame_mutex_ at once.
        frame_arrived_.notify_all();
        if (wake_window_) wake_window_();
    }
}

bool WindowHost::wait_for_update(Clock::time_point until) {
    std::unique_lock lock(frame_mutex_);
    // The predicate covers a picture that came before the wait and wake-ups without cause.
    // frame_new_ stays set for take_update to clear.
    return frame_arrived_.wait_until(lock, until, [this] { return frame_new_; });
}

bool WindowHost::peek_picture(machine::Frame& frame) {
    std::lock_guard lock(frame_mutex_);
    if (shared_frame_.width <= 0 || shared_frame_.height <= 0) return false;
    frame = shared_frame_;
    return true;
}

bool WindowHost::take_update(machine::Frame& frame, FrameUpdate& update) {
    update = {};
    std::lock_guard lock(frame_mutex_);
    if (!frame_new_) return false;
    // Cleared under the lock, so the next present that changes something sends a fresh wake-up.
    frame_new_ = false;
    // The caller's own size is compared too: an empty or outdated frame gets the full picture even
    // when resized_ is not set.
    if (resized_ || frame.width != shared_frame_.width || frame.height != shared_frame_.height) {
        frame = shared_frame_;
        resized_ = false;
        std::fill(rows_changed_.begin(), rows_changed_.end(), 0);
        update.rows.push_back({0, frame.height});
    } else {
        for (int y = 0; y < frame.height; ++y) {
            if (!rows_changed_[size_t(y)]) continue;
            rows_changed_[size_t(y)] = 0;
            // Neighbouring rows join into one half-open range: marked rows 3, 4, 5 and 9 give {3,
            // 6} and {9, 10}.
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
        // Emptied after the hand-over, so the same pointer change is not reported twice.
        pointer_update_ = {};
    }
    return true;
}

void WindowHost::speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) {
    {
        std::lock_guard lock(record_mutex_);
        // Kept up to date even when nothing records, so that start_recording knows what is
        // sounding at that moment.
        speaker_now_ = {when, sounding, divisor};
        if (recording_) recorded_.push_back(speaker_now_);
    }
    RealTimeHost::speaker_changed(when, sounding, divisor);
}

void WindowHost::start_recording() {
    std::lock_guard lock(record_mutex_);
    recording_ = true;
    // A note already sounding opens the recording, but with its time moved to now, so what came
    // before is left out.
    recording_from_ = speaker_now_;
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
    // Keeps the end from falling before the start, so the span to render is never negative.
    const machine::MachineTime end = std::max(now(), recording_from_.when);
    return machine::render_speaker(recording_from_, recorded_, recording_from_.when, end, rate);
}

}  // namespace window
