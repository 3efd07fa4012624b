// run_terminal.h: the terminal host: `tangloo --terminal` plays in the terminal it
// was started in, with its keys, mouse and colours; the program runs on a thread of
// its own, the terminal thread waits on the terminal's input.
#pragma once

#include "hosts/kit/session.h"

namespace terminal {

// Runs the program in the terminal until it ends; returns its exit status.
int run_terminal(hosts::Session& session);

}  // namespace terminal
