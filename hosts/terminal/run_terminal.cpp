// run_terminal.cpp: the terminal thread: asks the terminal what it can do, then
// waits on its input, turns keys and mouse into machine input and pictures into
// bytes, and gives the terminal back however the run ends.
#include "hosts/terminal/run_terminal.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

#include "hosts/kit/close_deadlines.h"
#include "hosts/kit/unsaved_report.h"
#include "hosts/terminal/input_parser.h"
#include "hosts/terminal/terminal_device.h"
#include "hosts/terminal/terminal_host.h"
#include "hosts/terminal/terminal_sound.h"
#include "hosts/terminal/terminal_view.h"
#include "hosts/terminal/terminfo.h"

namespace terminal {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the terminal has to answer the start-up questions.
constexpr auto answer_wait = milliseconds(1000);
// A lone Esc is the Esc key when nothing follows it this soon.
constexpr auto escape_wait = milliseconds(30);
// Images are sent at most this often; the newest picture wins.
constexpr auto image_interval = milliseconds(33);
constexpr int pixel_mouse_mode = 1016;

// The questions: kitty keyboard flags, a kitty graphics query, sixel colour registers
// (set to 256, then read), the cell size in pixels, whether SGR pixel mouse reports
// are known; the colours when nothing else told them; then primary device
// attributes, which every terminal answers, as the fence.
constexpr std::string_view questions =
    "\x1B[?u"
    "\x1B_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1B\\"
    "\x1B[?1;3;256S\x1B[?1;1;0S"
    "\x1B[16t"
    "\x1B[?1016$p";
constexpr std::string_view fence = "\x1B[c";

struct Answers {
    Capabilities capabilities;
    bool kitty_keyboard = false;
    bool pixel_mouse = false;
};

Answers ask_terminal(TerminalDevice& device, InputParser& parser, std::vector<TerminalInput>& typed,
                     const char* colorterm, int terminfo_colours) {
    Answers a;
    a.capabilities.depth = colour_depth_of(colorterm, terminfo_colours);
    // Only a terminal left at 16 colours is asked about its colours.
    const bool ask_colours = a.capabilities.depth == ColourDepth::palette_16;
    ColourAnswers colours;
    bool kitty_graphics = false, sixel = false, fenced = false;
    if (!device.write(std::string(questions) + std::string(ask_colours ? colour_questions : "") + std::string(fence)))
        return a;
    const auto deadline = Clock::now() + answer_wait;
    std::vector<TerminalInput> inputs;
    while (!fenced) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        std::string bytes;
        device.wait(int(left), bytes);
        inputs.clear();
        parser.feed(bytes, inputs);
        for (TerminalInput& input : inputs) {
            if (auto* da = std::get_if<DeviceAttributes>(&input)) {
                sixel = da->sixel;
                fenced = true;
            } else if (auto* kg = std::get_if<KittyGraphicsAnswer>(&input)) {
                kitty_graphics = kg->ok;
            } else if (std::holds_alternative<KittyKeyboardAnswer>(input)) {
                a.kitty_keyboard = true;
            } else if (auto* registers = std::get_if<SixelRegisters>(&input)) {
                if (registers->count > 0) a.capabilities.sixel_registers = registers->count;
            } else if (auto* cell = std::get_if<CellPixels>(&input)) {
                a.capabilities.cell_width = cell->width;
                a.capabilities.cell_height = cell->height;
            } else if (auto* mode = std::get_if<ModeAnswer>(&input)) {
                if (mode->mode == pixel_mouse_mode) a.pixel_mouse = mode->state == 1 || mode->state == 2;
            } else if (auto* capability = std::get_if<CapabilityAnswer>(&input)) {
                if (capability->known && capability->name == "colors") colours.colours = std::atoi(capability->value.c_str());
                if (capability->known && capability->name == "RGB") colours.direct = true;
            } else if (auto* colour = std::get_if<PaletteAnswer>(&input)) {
                if (colour->index < 16) colours.base[size_t(colour->index)] = colour->rgb;
                if (colour->index == 255) colours.has_colour_255 = true;
            } else {
                typed.push_back(std::move(input));
            }
        }
    }
    if (kitty_graphics) a.capabilities.images = ImageProtocol::kitty;
    else if (sixel) a.capabilities.images = ImageProtocol::sixel;
    if (ask_colours) {
        a.capabilities.depth = colour_depth_of(colorterm, terminfo_colours, colours);
        a.capabilities.palette = colours.palette();
    }
    return a;
}

class TerminalLoop {
public:
    TerminalLoop(TerminalDevice& device, TerminalHost& host, TerminalSound& sound, const Answers& answers, bool mouse)
        : device_(device), host_(host), sound_(sound), view_(answers.capabilities), pixel_mouse_known_(answers.pixel_mouse),
          mouse_(mouse) {
        view_.resize(device_.size());
    }

    void run(const std::atomic<bool>& program_done, std::vector<TerminalInput>& typed);
    // Whether the program had to be stopped because it did not end when asked.
    bool forced_stop() const { return close_.forced(); }

private:
    void handle(const TerminalInput& input);
    void handle_signal(Signal signal);
    void request_close();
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
    uint8_t buttons_ = 0;

    hosts::CloseDeadlines close_;
};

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
        }
        on_deadlines(now);
        if (redraw_) draw(now);
    }
}

std::optional<Clock::time_point> TerminalLoop::next_deadline() const {
    std::optional<Clock::time_point> earliest;
    auto consider = [&earliest](const std::optional<Clock::time_point>& t) {
        if (t && (!earliest || *t < *earliest)) earliest = t;
    };
    consider(escape_due_);
    if (holding_pointer_) consider(picture_.pointer_held_until);
    consider(image_due_);
    consider(close_.next());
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
        if (const auto at = view_.pointer_at(*mouse)) host_.push_input(*at);
        if (mouse->buttons != buttons_) host_.push_input(machine::Buttons{buttons_ = mouse->buttons});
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

}  // namespace

int run_terminal(hosts::Session& session) {
    const hosts::Options& options = session.options();
    std::string error;
    auto device = TerminalDevice::open(error);
    if (!device) {
        std::cerr << "tangloo: " << error << "\n";
        return 1;
    }
    const TerminfoFacts facts = read_terminfo(1);  // standard output: terminfo only looks up its size there

    const std::string mouse_on = options.machine.mouse ? "\x1B[?1003h\x1B[?1006h" : "";
    const std::string screen_on = facts.enter_screen + "\x1B[?25l\x1B[?7l";
    std::string leave = "\x1B[?1016l\x1B[?1006l\x1B[?1003l\x1B[0m\x1B[?7h\x1B[0 q\x1B[?25h" + facts.leave_screen;
    device->enter(screen_on, leave);
    InputParser parser;
    std::vector<TerminalInput> typed;
    const Answers answers = ask_terminal(*device, parser, typed, std::getenv("COLORTERM"), facts.colours);
    std::string enter = screen_on + mouse_on;
    if (answers.kitty_keyboard) {
        enter += "\x1B[>1u";  // keys disambiguated: Esc, Ctrl and Alt combinations, the keypad
        leave = "\x1B[<u" + leave;
    }
    if (answers.capabilities.images == ImageProtocol::kitty) leave = "\x1B_Ga=d,q=2\x1B\\" + leave;
    // The colour registers asked for at the start go back to the terminal's own number.
    if (answers.capabilities.images == ImageProtocol::sixel) leave = "\x1B[?1;2S" + leave;
    device->set_sequences(enter, leave);
    device->write(mouse_on + (answers.kitty_keyboard ? "\x1B[>1u" : ""));

    bool forced_stop = false;
    {
        std::unique_ptr<TerminalHost> host;
        auto sound = TerminalSound::open([&host] { return host->now(); }, [&device] { device->wake(); });
        host = std::make_unique<TerminalHost>([&device] { device->wake(); },
                                              [&sound](machine::MachineTime when, bool sounding, uint16_t divisor) {
                                                  sound->speaker_changed(when, sounding, divisor);
                                              });
        std::atomic<bool> program_done{false};
        std::thread program([&] {
            session.run(*host);
            program_done = true;
            device->wake();
        });
        TerminalLoop loop(*device, *host, *sound, answers, options.machine.mouse);
        loop.run(program_done, typed);
        program.join();
        forced_stop = loop.forced_stop();
    }
    device->leave();
    hosts::report_unsaved(session.unsaved(), std::cerr);  // once the terminal is the player's again
    return session.exit_status(forced_stop ? hosts::Session::Stop::forced : hosts::Session::Stop::as_asked);
}

}  // namespace terminal
