// run_terminal.cpp: the terminal host's start: the terminal entered and asked what
// it speaks, the program on a thread of its own, the terminal thread's loop until it
// ends, and the terminal given back however the run ends.
#include "hosts/terminal/run_terminal.h"

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

#include "hosts/kit/unsaved_report.h"
#include "hosts/terminal/input_parser.h"
#include "hosts/terminal/terminal_device.h"
#include "hosts/terminal/terminal_host.h"
#include "hosts/terminal/terminal_loop.h"
#include "hosts/terminal/terminal_questions.h"
#include "hosts/terminal/terminal_sound.h"
#include "hosts/terminal/terminfo.h"

namespace terminal {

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
