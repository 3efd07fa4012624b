// terminal_host.h: TerminalHost, the machine's side of the terminal: the kit's
// real-time core (clock, sleep, input queue), and what the display shows handed to
// the terminal thread as text cells or, in graphics modes, as rendered pixels.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "hosts/kit/pointer_hold.h"
#include "hosts/kit/real_time_host.h"
#include "machine/display/frame.h"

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

class TerminalHost : public hosts::RealTimeHost {
public:
    // `wake_terminal` is called from the program's thread when a picture is ready; it
    // must not block. `speaker` receives the speaker's changes (may be empty).
    TerminalHost(std::function<void()> wake_terminal, Speaker speaker);

    // Program thread (machine::Host). Once the program is on its way out nothing more
    // is shown: the terminal is given back as it was.
    void present(const machine::DisplaySnapshot& display) override;

    // Terminal thread.
    bool take_picture(ShownPicture& picture);

private:
    std::function<void()> wake_terminal_;

    std::mutex picture_mutex_;
    ShownPicture picture_;
    bool picture_new_ = false;

    // Program thread only.
    Picture last_plain_;
    bool have_last_ = false;
    hosts::PointerHold pointer_hold_;
};

}  // namespace terminal
