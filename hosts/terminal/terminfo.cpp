// terminfo.cpp: the few capabilities the host takes from terminfo, through
// ncurses' low-level interface. Kept alone: term.h defines macros with common names.
#include "hosts/terminal/terminfo.h"

#include <curses.h>
#include <term.h>

namespace terminal {
namespace {
bool usable(const char* s) { return s != nullptr && s != reinterpret_cast<const char*>(-1) && *s; }
}  // namespace

TerminfoFacts read_terminfo(int fd) {
    TerminfoFacts facts;
    int error = 0;
    if (setupterm(nullptr, fd, &error) != OK) return facts;
    const int colours = tigetnum("colors");
    if (colours > 0) facts.colours = colours;
    const char* enter = tigetstr("smcup");
    const char* leave = tigetstr("rmcup");
    if (usable(enter) && usable(leave)) {
        facts.enter_screen = enter;
        facts.leave_screen = leave;
    }
    del_curterm(cur_term);
    return facts;
}

}  // namespace terminal
