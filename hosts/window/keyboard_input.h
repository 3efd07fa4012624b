// keyboard_input.h: the player's keys as the program gets them. A key that types a
// character waits a moment for the host layout's text of it, so that a key typing
// another character than the US layout's (or AltGr's) reaches the program as that
// character; shift flags follow the host's modifiers.
#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>

#include "hosts/window/hotkeys.h"
#include "hosts/window/window_host.h"
#include "machine/input_event.h"

namespace window {

class KeyboardInput {
public:
    using Clock = std::chrono::steady_clock;
    explicit KeyboardInput(WindowHost& host) : host_(host) {}

    // Before each event: another key or click means no text is coming for the waiting
    // key; other events (a frame, the pointer moving) may come between a key and its text.
    void before(const SDL_Event& event);
    // A key went down: the window's own hotkey when it is one (the program never sees it).
    std::optional<Hotkey> key_down(const SDL_KeyboardEvent& key);
    void key_up(const SDL_KeyboardEvent& key) { update_shift_flags(key.keysym.mod); }
    void text_input(const SDL_TextInputEvent& text);
    // Keys released elsewhere never come back as key-ups.
    void focus_lost() { update_shift_flags(0); }

    std::optional<Clock::time_point> next_deadline() const;
    void on_deadlines(Clock::time_point now);

private:
    void send_pending_key();
    void update_shift_flags(Uint16 modifiers);

    WindowHost& host_;
    std::optional<machine::KeyStroke> pending_key_;       // sent as it is when no text comes
    std::optional<machine::KeyStroke> pending_text_key_;  // takes the text's character
    Clock::time_point pending_key_until_{};
    std::optional<Clock::time_point> late_text_until_;  // a text now belongs to a key sent already
    uint8_t shift_flags_ = 0;
};

}  // namespace window
