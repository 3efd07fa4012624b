// terminal_unavailable.cpp: the terminal host of a build without terminfo (as on
// Windows): asking for it says so instead of failing to build.
#include <cstdio>

#include "hosts/terminal/terminal_run.h"

namespace terminal {

int run_terminal_host(const hosts::Options&, machine::ProgramEntry) {
    std::fputs("tangloo: this build has no terminal host (it was built without terminfo)\n", stderr);
    return 2;
}

}  // namespace terminal
