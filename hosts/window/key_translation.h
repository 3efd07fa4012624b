// key_translation.h: the host keyboard in PC terms: SDL scan codes to the keys of
// the US layout at the same place, SDL modifiers to BIOS shift flags, and text the
// host layout types to code page 437 characters.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/input_event.h"

namespace window {

// BIOS shift flags (bits 0-3) from SDL's modifier state.
uint8_t shift_flags_of(Uint16 sdl_modifiers);

// The stroke of a key press, or nothing for keys the PC keyboard lacks and for
// Shift, Ctrl and Alt themselves (they only change the shift flags).
std::optional<machine::KeyStroke> stroke_of(SDL_Scancode scancode, Uint16 sdl_modifiers);

// The code page 437 byte of the first character of UTF-8 `text`, if it has one.
std::optional<uint8_t> cp437_of_text(std::string_view text);

// Whether a stroke types a printable character (the host's text may then name it).
bool types_character(const machine::KeyStroke& stroke);

}  // namespace window
