// terminal_gamepads_sdl.cpp: the kit's game controllers in the terminal, their events
// taken from SDL's queue right after each read.
#include "hosts/kit/gamepad.h"
#include "hosts/terminal/quiet_stderr.h"
#include "hosts/terminal/terminal_gamepads.h"
#include "hosts/terminal/terminal_sound.h"

namespace terminal {
namespace {

class SdlGamepads final : public TerminalGamepads {
public:
    SdlGamepads(Actions actions, Clock::duration refresh_period)
        : pads_(std::move(actions), refresh_period) {}
    // SDL's complaints (no joystick devices to read) would land on the screen.
    void start() override {
        without_stderr([this] { pads_.start(); });
        pads_.take_queued_events();  // the controllers plugged in already
    }
    void pointer_seen(const machine::PointerAt& at) override { pads_.pointer_seen(at); }
    std::optional<Clock::time_point> next_deadline() const override { return pads_.next_deadline(); }
    void on_deadlines(Clock::time_point now) override {
        const auto due = pads_.next_deadline();
        if (!due || now < *due) return;
        pads_.on_deadlines(now);
        pads_.take_queued_events();
    }

private:
    hosts::Gamepads pads_;
};

}  // namespace

std::unique_ptr<TerminalGamepads> TerminalGamepads::open(Actions actions, Clock::duration refresh_period) {
    // A controller at this machine is not the remote player's.
    if (remote_session()) return std::make_unique<NoGamepads>();
    return std::make_unique<SdlGamepads>(std::move(actions), refresh_period);
}

}  // namespace terminal
