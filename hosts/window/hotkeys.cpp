// hotkeys.cpp: the table of the window's own keys.
#include "hosts/window/hotkeys.h"

#include <array>

namespace window {
namespace {

// Here nothing means Shift must be up; Alt and Ctrl are not looked at, so Alt+F11 still pauses.
enum class Needs { nothing, shift, alt };

struct Binding {
    SDL_Scancode scancode;
    Needs needs;
    Hotkey hotkey;
};

// A key may have several rows as long as their needs exclude each other; the first row that fits
// wins.
constexpr std::array<Binding, 6> bindings{{
    {SDL_SCANCODE_RETURN, Needs::alt, Hotkey::fullscreen},
    {SDL_SCANCODE_KP_ENTER, Needs::alt, Hotkey::fullscreen},
    {SDL_SCANCODE_F11, Needs::nothing, Hotkey::pause},
    {SDL_SCANCODE_F11, Needs::shift, Hotkey::mute},
    {SDL_SCANCODE_F12, Needs::nothing, Hotkey::screenshot},
    {SDL_SCANCODE_F12, Needs::shift, Hotkey::recording},
}};

}  // namespace

std::optional<Hotkey> hotkey_of(SDL_Scancode scancode, Uint16 modifiers) {
    // Either Shift key counts, since the SDL mask covers left and right.
    const bool shift = modifiers & KMOD_SHIFT;
    const bool alt = modifiers & KMOD_ALT;
    for (const Binding& binding : bindings) {
        if (binding.scancode != scancode) continue;
        const bool held = binding.needs == Needs::alt ? alt : binding.needs == Needs::shift ? shift : !shift;
        // Otherwise the search goes on: Shift+F11 fails the pause row and reaches mute.
        if (held) return binding.hotkey;
    }
    return std::nullopt;
}

}  // namespace window
