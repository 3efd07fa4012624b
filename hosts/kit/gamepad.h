// gamepad.h: game controllers for the hosts with SDL, through its GameController: the
// D-pad (and the left stick in text modes) as arrow keys, repeating while held; the
// right stick (and the left one in graphics modes) moving the mouse pointer; A as
// Enter or the left button, B as Esc or the right button, Back as Esc, Start as the
// host's pause where it has one. Controllers come and go while the program runs. SDL
// is asked for their state on a schedule of the host's own, never in a loop: once a
// PC tick while one is plugged in, once a refresh while a stick is off centre or a
// key repeats, once a second while none is there (to hear one arrive).
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>

#include "hosts/kit/gamepad_actions.h"
#include "machine/input_event.h"
#include "machine/keymap.h"

namespace hosts {

// What a stick held at `x`, `y` (SDL's -32768..32767) for `seconds` does to the
// pointer at `from` (fractions of the picture, 0..65535): nothing inside the dead
// zone, up to the picture's width in about a second at full tilt, clamped to its
// edges. `carry` keeps the fraction of a step left over for the next one.
machine::PointerAt stick_step(machine::PointerAt from, int x, int y, double seconds, double carry[2]);

class Gamepads {
public:
    using Clock = std::chrono::steady_clock;
    using Actions = GamepadActions;
    Gamepads(Actions actions, Clock::duration refresh_period);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's controllers (after the first picture: it may take a moment).
    void start();
    // A controller's event; false when it was none.
    bool handle(const SDL_Event& event);
    // For a host that waits on no SDL event queue: takes the controllers' events
    // queued since the last read (call after on_deadlines).
    void take_queued_events();
    // Where the pointer is now (the mouse moved it): the sticks move it on from there.
    void pointer_seen(const machine::PointerAt& at) { pointer_ = at; }
    std::optional<Clock::time_point> next_deadline() const { return next_poll_; }
    void on_deadlines(Clock::time_point now);

private:
    void opened(int device_index);
    void closed(SDL_JoystickID id);
    void button(SDL_GameControllerButton which, bool down, Clock::time_point now);
    void axis(SDL_GameControllerAxis which, int value, Clock::time_point now);
    void press(machine::Key key, Clock::time_point now);
    void release(machine::Key key);
    void move_pointer(Clock::time_point now);
    bool stick_off_centre() const;
    void schedule(Clock::time_point now);
    bool paused() const { return actions_.paused && actions_.paused(); }

    Actions actions_;
    Clock::duration refresh_period_;
    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
    std::optional<Clock::time_point> next_poll_;

    // The arrow held (D-pad or stick), repeating as a keyboard does.
    std::optional<machine::Key> held_;
    Clock::time_point repeat_at_{};
    std::optional<machine::Key> stick_arrow_;  // the left stick's arrow in text modes

    int left_x_ = 0, left_y_ = 0, right_x_ = 0, right_y_ = 0;
    machine::PointerAt pointer_{32768, 32768};
    double carry_[2] = {0, 0};
    std::optional<Clock::time_point> moved_at_;  // the pointer's last step while a stick was off centre
};

}  // namespace hosts
