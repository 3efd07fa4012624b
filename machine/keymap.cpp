// keymap.cpp: the BIOS code table of the US 101-key keyboard.
#include "machine/keymap.h"

#include <array>
#include <cctype>

namespace machine {
namespace {

// The BIOS word has the scan code in the high byte and the character in the low one: code(0x1E,
// 'a') is 1E61h.
constexpr uint16_t code(uint8_t scan, uint8_t character) { return uint16_t(scan << 8 | character); }
// A key without a character has 0 in the low byte, so a program must tell it by its scan code: Up
// is 4800h.
constexpr uint16_t ext(uint8_t scan) { return uint16_t(scan << 8); }

// Letters: scan codes of the QWERTY rows.
constexpr PcKey letter(std::string_view name, uint8_t scan) {
    // The name must be one capital letter, because the other characters are counted from it: 'A'
    // is 65, so +32 gives 'a' (97) and -64 gives Ctrl+A (1).
    const char upper = name[0];
    return {name, code(scan, uint8_t(upper + 32)), code(scan, uint8_t(upper)), code(scan, uint8_t(upper - 64)), ext(scan)};
}

// Columns are plain, Shift, Ctrl, Alt. A 0 means the combination has no code of its own, and
// stroke_for then uses the plain one. Order matters to key_for_character, which returns the first
// match: the digit row stands before the keypad, which types the same digits.
constexpr std::array keys = {
    letter("A", 0x1E), letter("B", 0x30), letter("C", 0x2E), letter("D", 0x20), letter("E", 0x12),
    letter("F", 0x21), letter("G", 0x22), letter("H", 0x23), letter("I", 0x17), letter("J", 0x24),
    letter("K", 0x25), letter("L", 0x26), letter("M", 0x32), letter("N", 0x31), letter("O", 0x18),
    letter("P", 0x19), letter("Q", 0x10), letter("R", 0x13), letter("S", 0x1F), letter("T", 0x14),
    letter("U", 0x16), letter("V", 0x2F), letter("W", 0x11), letter("X", 0x2D), letter("Y", 0x15),
    letter("Z", 0x2C),
    PcKey{"1", code(0x02, '1'), code(0x02, '!'), 0, ext(0x78)},
    PcKey{"2", code(0x03, '2'), code(0x03, '@'), ext(0x03), ext(0x79)},
    PcKey{"3", code(0x04, '3'), code(0x04, '#'), 0, ext(0x7A)},
    PcKey{"4", code(0x05, '4'), code(0x05, '$'), 0, ext(0x7B)},
    PcKey{"5", code(0x06, '5'), code(0x06, '%'), 0, ext(0x7C)},
    PcKey{"6", code(0x07, '6'), code(0x07, '^'), code(0x07, 0x1E), ext(0x7D)},
    PcKey{"7", code(0x08, '7'), code(0x08, '&'), 0, ext(0x7E)},
    PcKey{"8", code(0x09, '8'), code(0x09, '*'), 0, ext(0x7F)},
    PcKey{"9", code(0x0A, '9'), code(0x0A, '('), 0, ext(0x80)},
    PcKey{"0", code(0x0B, '0'), code(0x0B, ')'), 0, ext(0x81)},
    PcKey{"-", code(0x0C, '-'), code(0x0C, '_'), code(0x0C, 0x1F), ext(0x82)},
    PcKey{"=", code(0x0D, '='), code(0x0D, '+'), 0, ext(0x83)},
    PcKey{"[", code(0x1A, '['), code(0x1A, '{'), code(0x1A, 0x1B), ext(0x1A)},
    PcKey{"]", code(0x1B, ']'), code(0x1B, '}'), code(0x1B, 0x1D), ext(0x1B)},
    PcKey{";", code(0x27, ';'), code(0x27, ':'), 0, ext(0x27)},
    PcKey{"'", code(0x28, '\''), code(0x28, '"'), 0, ext(0x28)},
    PcKey{"`", code(0x29, '`'), code(0x29, '~'), 0, ext(0x29)},
    PcKey{"\\", code(0x2B, '\\'), code(0x2B, '|'), code(0x2B, 0x1C), ext(0x2B)},
    PcKey{",", code(0x33, ','), code(0x33, '<'), 0, ext(0x33)},
    PcKey{".", code(0x34, '.'), code(0x34, '>'), 0, ext(0x34)},
    PcKey{"/", code(0x35, '/'), code(0x35, '?'), 0, ext(0x35)},
    PcKey{"Space", code(0x39, ' '), code(0x39, ' '), code(0x39, ' '), code(0x39, ' ')},
    PcKey{"Enter", code(0x1C, 0x0D), code(0x1C, 0x0D), code(0x1C, 0x0A), ext(0xA6)},
    PcKey{"Esc", code(0x01, 0x1B), code(0x01, 0x1B), code(0x01, 0x1B), ext(0x01)},
    PcKey{"Backspace", code(0x0E, 0x08), code(0x0E, 0x08), code(0x0E, 0x7F), ext(0x0E)},
    PcKey{"Tab", code(0x0F, 0x09), ext(0x0F), ext(0x94), ext(0xA5)},
    PcKey{"Up", ext(0x48), ext(0x48), ext(0x8D), ext(0x98)},
    PcKey{"Down", ext(0x50), ext(0x50), ext(0x91), ext(0xA0)},
    PcKey{"Left", ext(0x4B), ext(0x4B), ext(0x73), ext(0x9B)},
    PcKey{"Right", ext(0x4D), ext(0x4D), ext(0x74), ext(0x9D)},
    PcKey{"Home", ext(0x47), ext(0x47), ext(0x77), ext(0x97)},
    PcKey{"End", ext(0x4F), ext(0x4F), ext(0x75), ext(0x9F)},
    PcKey{"PgUp", ext(0x49), ext(0x49), ext(0x84), ext(0x99)},
    PcKey{"PgDn", ext(0x51), ext(0x51), ext(0x76), ext(0xA1)},
    PcKey{"Ins", ext(0x52), ext(0x52), ext(0x92), ext(0xA2)},
    PcKey{"Del", ext(0x53), ext(0x53), ext(0x93), ext(0xA3)},
    PcKey{"F1", ext(0x3B), ext(0x54), ext(0x5E), ext(0x68)},
    PcKey{"F2", ext(0x3C), ext(0x55), ext(0x5F), ext(0x69)},
    PcKey{"F3", ext(0x3D), ext(0x56), ext(0x60), ext(0x6A)},
    PcKey{"F4", ext(0x3E), ext(0x57), ext(0x61), ext(0x6B)},
    PcKey{"F5", ext(0x3F), ext(0x58), ext(0x62), ext(0x6C)},
    PcKey{"F6", ext(0x40), ext(0x59), ext(0x63), ext(0x6D)},
    PcKey{"F7", ext(0x41), ext(0x5A), ext(0x64), ext(0x6E)},
    PcKey{"F8", ext(0x42), ext(0x5B), ext(0x65), ext(0x6F)},
    PcKey{"F9", ext(0x43), ext(0x5C), ext(0x66), ext(0x70)},
    PcKey{"F10", ext(0x44), ext(0x5D), ext(0x67), ext(0x71)},
    PcKey{"F11", ext(0x85), ext(0x87), ext(0x89), ext(0x8B)},
    PcKey{"F12", ext(0x86), ext(0x88), ext(0x8A), ext(0x8C)},
    // Keypad with NumLock on: digits, with the scan codes of the cursor keys they share.
    PcKey{"KP0", code(0x52, '0'), ext(0x52), ext(0x92), 0},
    PcKey{"KP1", code(0x4F, '1'), ext(0x4F), ext(0x75), 0},
    PcKey{"KP2", code(0x50, '2'), ext(0x50), ext(0x91), 0},
    PcKey{"KP3", code(0x51, '3'), ext(0x51), ext(0x76), 0},
    PcKey{"KP4", code(0x4B, '4'), ext(0x4B), ext(0x73), 0},
    PcKey{"KP5", code(0x4C, '5'), ext(0x4C), ext(0x8F), 0},
    PcKey{"KP6", code(0x4D, '6'), ext(0x4D), ext(0x74), 0},
    PcKey{"KP7", code(0x47, '7'), ext(0x47), ext(0x77), 0},
    PcKey{"KP8", code(0x48, '8'), ext(0x48), ext(0x8D), 0},
    PcKey{"KP9", code(0x49, '9'), ext(0x49), ext(0x84), 0},
};

// Compares without regard to case. The casts are needed because std::tolower is undefined for
// negative values other than EOF, which a plain char can hold.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

// Looks at the low byte of the plain and shifted codes only, so Ctrl and Alt codes never match.
// `needs_shift` has a meaning only when a key is returned.
const PcKey* key_for_character(char character, bool& needs_shift) {
    for (const PcKey& key : keys) {
        // The test for a zero low byte keeps character 0 from matching keys such as F1 or Up,
        // which type nothing.
        if (uint8_t(key.plain) == uint8_t(character) && key.plain != 0 && (key.plain & 0xFF) != 0) {
            needs_shift = false;
            // A keypad key is passed over, so a digit means the key in the top row; the keypad is
            // reached by name, as in "KP8".
            if (key.name.size() > 2 && key.name.substr(0, 2) == "KP") continue;
            return &key;
        }
        // Comes after the plain test, so a key that types the same either way, such as Space, is
        // reported as needing no Shift.
        if ((key.shifted & 0xFF) == uint8_t(character) && (key.shifted & 0xFF) != 0) {
            needs_shift = true;
            return &key;
        }
    }
    return nullptr;
}

const PcKey* find_key(std::string_view name) {
    if (name.size() == 1) {
        // Whether Shift is needed is dropped here: "!" and "1" both find the key named "1".
        // parse_key asks key_for_character itself because it needs the answer.
        bool needs_shift = false;
        return key_for_character(name[0], needs_shift);
    }
    for (const PcKey& key : keys)
        if (same_name(key.name, name)) return &key;
    return nullptr;
}

KeyStroke stroke_for(const PcKey& key, uint8_t flags) {
    uint16_t code = key.plain;
    // With several modifiers held one column wins, Alt over Ctrl over Shift: Ctrl+Alt+A gives
    // 1E00h. Either Shift bit, 01h or 02h, is enough.
    if (flags & 0x08) code = key.alt;
    else if (flags & 0x04) code = key.ctrl;
    else if (flags & 0x03) code = key.shifted;
    // Ctrl+1 has no code in the table, so it gives the plain 0231h; the stroke still carries the
    // Ctrl flag.
    if (code == 0) code = key.plain;
    return {code, flags};
}

// Strips modifier prefixes from the left, gathering their flags, then looks up what remains as a
// character or a key name. An unknown prefix or key gives nullopt.
std::optional<KeyStroke> parse_key(std::string_view text) {
    uint8_t flags = 0;
    for (;;) {
        const auto plus = text.find('+');
        // A plus at the start or the end is no separator, so the plus key can be written:
        // "Shift++" loses "Shift+" and leaves "+", which is looked up as a character.
        if (plus == std::string_view::npos || plus == 0 || plus + 1 >= text.size()) break;
        const auto prefix = text.substr(0, plus);
        if (same_name(prefix, "Shift")) flags |= 0x02;
        else if (same_name(prefix, "Ctrl")) flags |= 0x04;
        else if (same_name(prefix, "Alt")) flags |= 0x08;
        else return std::nullopt;
        // Each round shortens the text by a prefix and its plus but leaves at least one character,
        // so the loop ends and only an empty argument is empty below.
        text.remove_prefix(plus + 1);
    }
    if (text.empty()) return std::nullopt;
    if (text.size() == 1) {
        bool needs_shift = false;
        const PcKey* key = key_for_character(text[0], needs_shift);
        if (!key) return std::nullopt;
        // "J" types a capital J: the key with Shift held, as a typist would.
        if (needs_shift && flags == 0) return KeyStroke{key->shifted, 0x02};
        // Shift is already among the flags here, as no flags at all was handled above: "Shift+!"
        // gives 0221h.
        if (needs_shift && (flags & 0x0C) == 0) return stroke_for(*key, uint8_t(flags | 0x02));
        // With Ctrl or Alt the case of a letter does not matter and no Shift is added: "Ctrl+C"
        // and "Ctrl+c" both give 2E03h with flags 04h.
        return stroke_for(*key, flags);
    }
    // Names of several characters: "Shift+Up" gives 4800h with flag 02h.
    const PcKey* key = find_key(text);
    if (!key) return std::nullopt;
    return stroke_for(*key, flags);
}

}  // namespace machine
