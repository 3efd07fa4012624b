// terminal_loop.cpp: the terminal thread's input, signals, deadlines and drawing.
#include "hosts/terminal/terminal_loop.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace terminal {
namespace {

using std::chrono::milliseconds;

// A lone Esc is the Esc key when nothing follows it this soon.
constexpr auto escape_wait = milliseconds(30);
// Images are sent at most this often; the newest picture wins.
constexpr auto image_interval = milliseconds(33);
}  // namespace

// A controller's stick moves the pointer as often as images may be sent.
std::unique_ptr<TerminalGamepads> TerminalLoop::open_gamepads() {
    return TerminalGamepads::open(
        TerminalGamepads::Actions{
            [this](const machine::KeyStroke& stroke) {
                if (!view_.too_small()) host_.push_input(stroke);
            },
            [this](uint8_t bit, bool down) {
                pad_buttons_ = down ? uint8_t(pad_buttons_ | bit) : uint8_t(pad_buttons_ & ~bit);
                push_buttons();
            },
            [this](const machine::PointerAt& at) {
                if (!view_.too_small()) host_.push_input(at);
            },
            [this] { return !have_picture_ || picture_.plain.text; },
        },
        image_interval);
}

// The mouse's buttons and a controller's together, as one mouse.
void TerminalLoop::push_buttons() {
    const uint8_t now = mouse_buttons_ | pad_buttons_;
    if (now == sent_buttons_) return;
    sent_buttons_ = now;
    host_.push_input(machine::Buttons{now});
}

void TerminalLoop::run(const std::atomic<bool>& program_done, std::vector<TerminalInput>& typed) {
    for (const TerminalInput& input : typed) handle(input);
    while (!program_done) {
        int timeout = -1;
        if (const auto deadline = next_deadline())
            timeout = int(std::max<int64_t>(0, std::chrono::ceil<milliseconds>(*deadline - Clock::now()).count()));
        std::string bytes;
        const Signal signal = device_.wait(timeout, bytes);
        std::vector<TerminalInput> inputs;
        if (!bytes.empty()) {
            parser_.feed(bytes, inputs);
            escape_due_.reset();
            if (parser_.waiting()) escape_due_ = Clock::now() + escape_wait;
        }
        for (const TerminalInput& input : inputs) handle(input);
        if (signal != Signal::none) handle_signal(signal);
        sound_.service();
        const auto now = Clock::now();
        if (host_.take_picture(picture_)) {
            have_picture_ = true;
            holding_pointer_ = picture_.with_pointer && now < picture_.pointer_held_until;
            redraw_ = true;
            if (!gamepads_started_) {
                gamepads_started_ = true;
                gamepads_->start();  // after the first picture: it may take a moment
            }
        }
        on_deadlines(now);
        if (redraw_) draw(now);
    }
}

std::optional<TerminalLoop::Clock::time_point> TerminalLoop::next_deadline() const {
    std::optional<Clock::time_point> earliest;
    auto consider = [&earliest](const std::optional<Clock::time_point>& t) {
        if (t && (!earliest || *t < *earliest)) earliest = t;
    };
    consider(escape_due_);
    if (holding_pointer_) consider(picture_.pointer_held_until);
    consider(image_due_);
    consider(close_.next());
    consider(gamepads_->next_deadline());
    return earliest;
}

void TerminalLoop::on_deadlines(Clock::time_point now) {
    if (escape_due_ && now >= *escape_due_) {
        escape_due_.reset();
        std::vector<TerminalInput> inputs;
        parser_.flush(inputs);
        for (const TerminalInput& input : inputs) handle(input);
    }
    if (holding_pointer_ && now >= picture_.pointer_held_until) {
        holding_pointer_ = false;
        redraw_ = true;
    }
    if (image_due_ && now >= *image_due_) {
        image_due_.reset();
        redraw_ = true;
    }
    gamepads_->on_deadlines(now);
    switch (close_.due(now)) {
        case hosts::CloseDeadlines::Due::nothing: break;
        case hosts::CloseDeadlines::Due::stop_program: host_.stop_program(); break;
        case hosts::CloseDeadlines::Due::end_process:
            // The program is stuck outside every wait: nothing more can be saved.
            device_.leave();
            std::cerr << "tangloo: the program did not end when asked to\n";
            std::_Exit(1);
    }
}

void TerminalLoop::draw(Clock::time_point now) {
    if (!have_picture_ || gone_) return;
    const Picture& picture = holding_pointer_ ? *picture_.with_pointer : picture_.plain;
    if (view_.showing_image() && !picture.text) {
        // An image waits its turn; text never does.
        if (now < last_image_ + image_interval) {
            if (!image_due_) image_due_ = last_image_ + image_interval;
            return;
        }
        last_image_ = now;
    }
    redraw_ = false;
    std::string out;
    view_.show(picture, out);
    if (!picture.text && view_.showing_image()) last_image_ = now;
    const bool want_pixels = mouse_ && pixel_mouse_known_ && view_.wants_pixel_mouse();
    if (want_pixels != pixel_mouse_on_) {
        out += want_pixels ? "\x1B[?1016h" : "\x1B[?1016l";
        pixel_mouse_on_ = want_pixels;
        view_.set_pixel_mouse(want_pixels);
    }
    write(out);
}

void TerminalLoop::handle(const TerminalInput& input) {
    if (const auto* key = std::get_if<machine::KeyStroke>(&input)) {
        // Keys and clicks behind the notice of a terminal too small would act on a
        // screen nobody sees.
        if (!view_.too_small()) host_.push_input(*key);
    } else if (std::holds_alternative<Interrupt>(input)) {
        // The program asks its own "Quit?"; presses while it is open ask nothing more.
        // Behind the notice of a terminal too small the question could not be seen:
        // the game ends then as a confirmed quit does.
        if (view_.too_small()) request_close();
        else host_.push_input(machine::CtrlBreak{});
    } else if (std::holds_alternative<Suspend>(input)) {
        handle_signal(Signal::suspend);
    } else if (const auto* cell = std::get_if<CellPixels>(&input)) {
        view_.set_cell_pixels(cell->width, cell->height);
        redraw_ = true;
    } else if (const auto* mouse = std::get_if<MouseReport>(&input)) {
        if (view_.too_small()) return;
        if (const auto at = view_.pointer_at(*mouse)) {
            host_.push_input(*at);
            gamepads_->pointer_seen(*at);
        }
        mouse_buttons_ = mouse->buttons;
        push_buttons();
    }
}

void TerminalLoop::handle_signal(Signal signal) {
    switch (signal) {
        case Signal::none: break;
        case Signal::resized:
            view_.resize(device_.size());
            if (view_.shows_pixels()) write("\x1B[16t");  // the font may have changed with it
            redraw_ = true;
            break;
        case Signal::suspend:
            device_.suspend();
            // Back after fg: the screen may hold anything now.
            view_.resize(device_.size());
            pixel_mouse_on_ = false;
            view_.set_pixel_mouse(false);
            redraw_ = true;
            break;
        case Signal::hang_up:
            gone_ = true;
            request_close();
            break;
        // A signal comes from another program, with nobody there to answer a question.
        case Signal::interrupt:
        case Signal::terminate: request_close(); break;
    }
}

void TerminalLoop::request_close() {
    if (close_.asked()) return;
    host_.push_input(machine::CloseRequest{});
    close_.ask(Clock::now());
}

}  // namespace terminal
