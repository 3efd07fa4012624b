// gamepad_actions.h: what a host does for the game controllers' presses and sticks,
// apart from SDL, so that a host built without it can still name them.
#pragma once

#include <cstdint>
#include <functional>

#include "machine/input_event.h"

namespace hosts {

struct GamepadActions {
    std::function<void(const machine::KeyStroke&)> key = {};
    std::function<void(uint8_t bit, bool down)> button = {};  // the mouse's buttons
    std::function<void(const machine::PointerAt&)> pointer = {};
    std::function<bool()> showing_text = {};  // text mode: keys; graphics: the pointer
    std::function<void()> pause = {};         // empty where the host has no pause
    std::function<bool()> paused = {};        // empty: never paused
};

}  // namespace hosts
