// window_host.h: the SDL2 window host: the display in a resizable window, keys and
// mouse from the player, the speaker through the sound card. The program runs on a
// thread of its own; the window thread only talks to the machine through the Host
// interface's queues.
#pragma once

#include <string>
#include <string_view>

#include "hosts/options.h"
#include "machine/machine.h"

namespace window {

// Whether a window can be opened here (a display is reachable).
bool display_available(std::string& why_not);

// Whether SDL's video driver `driver` puts a window where a player can see it. With
// no display server SDL settles for a driver that draws nowhere (offscreen, dummy);
// that counts only when the player asked for it (SDL_VIDEODRIVER).
bool driver_shows_a_window(std::string_view driver, bool chosen_by_player);

// Runs the program in a window until it ends; returns its exit status.
int run_window_host(const hosts::Options& options, machine::ProgramEntry entry);

}  // namespace window
