// hotkeys.h: the keys the window keeps for itself, which the program never sees. No
// screen of the program reads F11 or F12 in any combination, so they are the host's.
#pragma once

#include <SDL.h>

#include <optional>

namespace window {

enum class Hotkey { fullscreen, pause, mute, screenshot, recording };

// The hotkey a key press is, if it is one.
std::optional<Hotkey> hotkey_of(SDL_Scancode scancode, Uint16 modifiers);

}  // namespace window
