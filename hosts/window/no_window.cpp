// no_window.cpp: stands in for the window host in a build without SDL2.
#include "hosts/window/window_host.h"

namespace window {

std::optional<int> run_window_host(const hosts::Options&, machine::ProgramEntry, std::string& why_not) {
    why_not = "this build has no window host; install libsdl2-dev and rebuild";
    return std::nullopt;
}

}  // namespace window
