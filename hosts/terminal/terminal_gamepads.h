// terminal_gamepads.h: game controllers for a player at the terminal, where SDL is
// built and the session is not remote: the kit's, read on their own deadlines by the
// terminal thread (it waits in poll, never on SDL's queue). The terminal has no pause:
// Start does nothing here.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "hosts/kit/gamepad_actions.h"
#include "machine/input_event.h"

namespace terminal {

class TerminalGamepads {
public:
    using Clock = std::chrono::steady_clock;
    using Actions = hosts::GamepadActions;  // the terminal has no pause
    // Controllers read every `refresh_period` while a stick is off centre or a key
    // repeats. None where SDL is not built or the player sits at another machine.
    static std::unique_ptr<TerminalGamepads> open(Actions actions, Clock::duration refresh_period);
    virtual ~TerminalGamepads() = default;

    // Terminal thread.
    virtual void start() = 0;
    virtual void pointer_seen(const machine::PointerAt& at) = 0;
    virtual std::optional<Clock::time_point> next_deadline() const = 0;
    virtual void on_deadlines(Clock::time_point now) = 0;
};

// Where there are no controllers to read.
class NoGamepads final : public TerminalGamepads {
public:
    void start() override {}
    void pointer_seen(const machine::PointerAt&) override {}
    std::optional<Clock::time_point> next_deadline() const override { return std::nullopt; }
    void on_deadlines(Clock::time_point) override {}
};

}  // namespace terminal
