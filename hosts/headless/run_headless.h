// run_headless.h: a whole headless run from a script file.
#pragma once

#include "hosts/kit/session.h"

namespace headless {

// Runs the program under the script; returns the exit status for the process
// (0 when the script ran to its end or the program ended normally).
int run_headless(hosts::Session& session);

}  // namespace headless
