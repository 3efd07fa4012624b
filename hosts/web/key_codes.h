// key_codes.h: the browser's keyboard in PC terms: KeyboardEvent.code names the
// position of a key on a US layout, KeyboardEvent.key the character it typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/input_event.h"
#include "machine/keymap.h"

namespace web {

// The shift flags of the BIOS (bits 0-3) that a key event reports.
struct Modifiers {
    bool left_shift = false;
    bool right_shift = false;
    bool ctrl = false;
    bool alt = false;
    uint8_t flags() const;
};

// The PC key at a KeyboardEvent.code, or nothing for keys the PC keyboard lacks and
// for Shift, Ctrl and Alt themselves.
std::optional<machine::Key> key_at(std::string_view code);

// The stroke of a key press at `code`, typing `character` (a Unicode code point, 0
// when the key typed none), or nothing when neither names anything the PC has.
// `num_lock` says whether the keypad types digits.
std::optional<machine::KeyStroke> stroke_of(std::string_view code, char32_t character, const Modifiers& modifiers,
                                            bool num_lock);

}  // namespace web
