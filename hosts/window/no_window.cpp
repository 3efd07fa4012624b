// no_window.cpp: stands in for the window host in a build without SDL2.
#include "hosts/window/window_host.h"

namespace window {

bool display_available(std::string& why_not) {
    why_not = "this build has no window host; install libsdl2-dev and rebuild";
    return false;
}

bool driver_shows_a_window(std::string_view, bool) { return false; }

int run_window_host(const hosts::Options&, machine::ProgramEntry) { return 1; }

}  // namespace window
