// captures.h: the window's screenshots (F12) and sound recordings (Shift+F12), each
// into the player's pictures or music directory under a new name.
#pragma once

#include <string>

#include "hosts/window/window_host.h"
#include "machine/display/frame.h"

namespace window {

class Captures {
public:
    explicit Captures(WindowHost& host) : host_(host) {}

    // `frame` as the window shows it now.
    void take_screenshot(const machine::Frame& frame);
    // Starts a recording, or ends the one running and keeps it.
    void toggle_recording();
    void finish_recording();
    bool recording() const { return !recording_file_.empty(); }

private:
    WindowHost& host_;
    std::string recording_file_;
};

}  // namespace window
