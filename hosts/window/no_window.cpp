// no_window.cpp: stands in for the window host in a build without SDL2.
#include "hosts/window/run_window.h"

namespace window {

std::optional<int> run_window(hosts::Session&, std::string& why_not) {
    why_not = "this build has no window host; install libsdl2-dev and rebuild";
    return std::nullopt;
}

}  // namespace window
