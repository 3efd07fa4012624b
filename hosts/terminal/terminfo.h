// terminfo.h: what the terminfo database says about the terminal named by TERM.
#pragma once

#include <string>

namespace terminal {

struct TerminfoFacts {
    int colours = 8;
    std::string enter_screen = "\x1B[?1049h";  // a screen of its own, given back at the end
    std::string leave_screen = "\x1B[?1049l";
};

TerminfoFacts read_terminfo(int fd);

}  // namespace terminal
