// run_window.h: the SDL2 window host: the display in a resizable window, keys and
// mouse from the player, the speaker through the sound card. The program runs on a
// thread of its own; the window thread only talks to the machine through the Host
// interface's queues.
#pragma once

#include <optional>
#include <string>

#include "hosts/kit/session.h"

namespace window {

// Runs the program in a window until it ends and returns its exit status; or, when no
// window can be opened here, returns nothing and says why in `why_not`. A program
// started meanwhile is stopped where its start-up stands (it has only read).
std::optional<int> run_window(hosts::Session& session, std::string& why_not);

}  // namespace window
