// terminal_unavailable.cpp: the terminal host of a build without terminfo (as on
// Windows): asking for it says so instead of failing to build.
#include <cstdio>

#include "hosts/terminal/run_terminal.h"

namespace terminal {

int run_terminal(hosts::Session&) {
    std::fputs("tangloo: this build has no terminal host (it was built without terminfo)\n", stderr);
    return 2;
}

}  // namespace terminal
