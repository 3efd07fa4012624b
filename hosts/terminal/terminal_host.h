// terminal_host.h: TerminalHost, the machine's side of the terminal: real time from
// the steady clock, a sleep that wakes on input, an input queue filled by the
// terminal thread, and what the display shows handed to that thread as text cells
// or, in graphics modes, as rendered pixels.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "hosts/kit/pointer_hold.h"
#include "machine/display/frame.h"
#include "machine/host.h"

namespace terminal {

// One picture of the display.
struct Picture {
    bool text = true;
    bool mono = false;
    int columns = 80;  // text modes
    int rows = 25;
    std::vector<uint8_t> cells;  // character, attribute; the pointer's cell already turned over
    bool cursor_visible = false;
    int cursor_column = 0;
    int cursor_row = 0;
    bool block_cursor = false;
    machine::Frame frame;  // graphics modes, the pointer drawn in
    friend bool operator==(const Picture& a, const Picture& b) {
        return a.text == b.text && a.mono == b.mono && a.columns == b.columns && a.cells == b.cells &&
               a.cursor_visible == b.cursor_visible && a.cursor_column == b.cursor_column && a.cursor_row == b.cursor_row &&
               a.block_cursor == b.block_cursor && a.frame.width == b.frame.width && a.frame.pixels == b.frame.pixels;
    }
};

// The picture to show and, for a moment after the driver hid the pointer, the same
// with the pointer still on it, so the hide, draw, show of a quick update never
// reaches the terminal as a flicker.
struct ShownPicture {
    Picture plain;
    std::optional<Picture> with_pointer;
    std::chrono::steady_clock::time_point pointer_held_until{};
};

// What the display shows, as the terminal host draws it.
Picture picture_of(const machine::VideoState& video, const machine::PointerState& pointer);

class TerminalHost : public machine::Host {
public:
    using Clock = std::chrono::steady_clock;
    // `wake_terminal` is called from the program's thread when a picture is ready; it
    // must not block. `speaker` receives the speaker's changes (may be empty).
    TerminalHost(std::function<void()> wake_terminal, std::function<void(machine::MachineTime, bool, uint16_t)> speaker);

    // Program thread (machine::Host).
    machine::MachineTime now() override;
    void sleep(machine::SleepReason reason, machine::MachineTime latest, machine::MachineTime next_tick) override;
    void collect_input(std::vector<machine::InputEvent>& events) override;
    void present(const machine::DisplaySnapshot& display) override;
    void speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) override;

    // Terminal thread.
    void push_input(const machine::InputEvent& event);
    bool take_picture(ShownPicture& picture);
    void stop_program();

private:
    Clock::time_point real_time_of(machine::MachineTime t) const;

    const Clock::time_point start_;
    std::function<void()> wake_terminal_;
    std::function<void(machine::MachineTime, bool, uint16_t)> speaker_;

    std::mutex input_mutex_;
    std::condition_variable input_arrived_;
    std::vector<machine::InputEvent> input_;
    std::atomic<bool> input_waiting_{false};
    std::atomic<bool> stopping_{false};

    std::mutex picture_mutex_;
    ShownPicture picture_;
    bool picture_new_ = false;

    // Program thread only.
    Picture last_plain_;
    bool have_last_ = false;
    hosts::PointerHold pointer_hold_;
};

}  // namespace terminal
