// terminal_questions.h: what the terminal speaks, asked at start behind a DA1 fence
// with a short time-out: kitty keyboard and graphics, sixel registers, the cell size,
// pixel mouse reports, and its colours where nothing else tells them.
#pragma once

#include <vector>

#include "hosts/terminal/input_parser.h"
#include "hosts/terminal/terminal_device.h"
#include "hosts/terminal/terminal_view.h"

namespace terminal {

struct Answers {
    Capabilities capabilities;
    bool kitty_keyboard = false;
    bool pixel_mouse = false;
};

// Asks and reads the answers; what the player typed meanwhile goes into `typed`.
Answers ask_terminal(TerminalDevice& device, InputParser& parser, std::vector<TerminalInput>& typed,
                     const char* colorterm, int terminfo_colours);

}  // namespace terminal
