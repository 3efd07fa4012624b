// key_translation.h: the host keyboard in PC terms: SDL scan codes to the keys of
// the US layout at the same place, SDL modifiers to BIOS shift flags and locks.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "machine/input_event.h"
#include "machine/keymap.h"

namespace window {

// BIOS shift flags (bits 0-3) from SDL's modifier state.
uint8_t shift_flags_of(Uint16 sdl_modifiers);

// The PC key at a host key's place, or nothing for keys the PC keyboard lacks and for
// Shift, Ctrl and Alt themselves (they only change the shift flags).
std::optional<machine::Key> key_at(SDL_Scancode scancode);

// The stroke of a key press, or nothing where key_at() finds no key.
std::optional<machine::KeyStroke> stroke_of(SDL_Scancode scancode, Uint16 sdl_modifiers);

// Whether a stroke types a printable character (the host's text may then name it).
bool types_character(const machine::KeyStroke& stroke);

}  // namespace window
