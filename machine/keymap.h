// keymap.h: the US keyboard as the BIOS reports it: for each physical key its
// 16-bit code alone and with Shift, Ctrl or Alt. Hosts turn their own key events into
// BIOS codes here and nowhere else.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/input_event.h"

namespace machine {

struct PcKey {
    std::string_view name;  // as scripts write it: "A", "Enter", "F1", "KP8", "Up"
    uint16_t plain = 0;
    uint16_t shifted = 0;
    uint16_t ctrl = 0;
    uint16_t alt = 0;
};

// A key by its script name (case-insensitive for names longer than one character;
// a single character names the key that types it, "A" and "a" both the A key).
const PcKey* find_key(std::string_view name);
// The key that types `character` without a modifier or with Shift.
const PcKey* key_for_character(char character, bool& needs_shift);

// The stroke a key makes with the given shift flags (pc::keyboard_bios::shift bits).
KeyStroke stroke_for(const PcKey& key, uint8_t flags);

// Parses "Shift+Up", "Alt+Q", "Ctrl+C", "j", "KP2" into a stroke.
std::optional<KeyStroke> parse_key(std::string_view text);

}  // namespace machine
