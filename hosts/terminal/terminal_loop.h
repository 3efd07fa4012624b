// terminal_loop.h: the terminal thread's loop: it waits in poll on the terminal,
// turns keys and mouse into machine input and pictures into bytes, and asks the
// program to end on a hang-up or a stop signal.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/kit/close_deadlines.h"
#include "hosts/terminal/input_parser.h"
#include "hosts/terminal/terminal_gamepads.h"
#include "hosts/terminal/terminal_device.h"
#include "hosts/terminal/terminal_host.h"
#include "hosts/terminal/terminal_questions.h"
#include "hosts/terminal/terminal_sound.h"
#include "hosts/terminal/terminal_view.h"

namespace terminal {

class TerminalLoop {
public:
    using Clock = std::chrono::steady_clock;
    TerminalLoop(TerminalDevice& device, TerminalHost& host, TerminalSound& sound, const Answers& answers, bool mouse)
        : device_(device), host_(host), sound_(sound), view_(answers.capabilities), pixel_mouse_known_(answers.pixel_mouse),
          mouse_(mouse), gamepads_(open_gamepads()) {
        view_.resize(device_.size());
    }

    void run(const std::atomic<bool>& program_done, std::vector<TerminalInput>& typed);
    // Whether the program had to be stopped because it did not end when asked.
    bool forced_stop() const { return close_.forced(); }

private:
    void handle(const TerminalInput& input);
    void handle_signal(Signal signal);
    void request_close();
    std::unique_ptr<TerminalGamepads> open_gamepads();
    void push_buttons();
    void draw(Clock::time_point now);
    std::optional<Clock::time_point> next_deadline() const;
    void on_deadlines(Clock::time_point now);
    void write(const std::string& bytes) {
        if (!gone_ && !bytes.empty() && !device_.write(bytes)) gone_ = true;
    }

    TerminalDevice& device_;
    TerminalHost& host_;
    TerminalSound& sound_;
    TerminalView view_;
    InputParser parser_;
    const bool pixel_mouse_known_;
    const bool mouse_;
    bool gone_ = false;  // the terminal hung up: nothing more is written

    ShownPicture picture_;
    bool have_picture_ = false;
    bool holding_pointer_ = false;
    bool redraw_ = false;
    std::optional<Clock::time_point> image_due_;
    Clock::time_point last_image_{};
    std::optional<Clock::time_point> escape_due_;
    bool pixel_mouse_on_ = false;
    uint8_t mouse_buttons_ = 0;
    uint8_t pad_buttons_ = 0;  // a game controller's
    uint8_t sent_buttons_ = 0;
    std::unique_ptr<TerminalGamepads> gamepads_;
    bool gamepads_started_ = false;

    hosts::CloseDeadlines close_;
};

}  // namespace terminal
