// keymap.cpp: the BIOS code table of the US 101-key keyboard, the keypad's double
// meanings and the script names of the keys.
#include "machine/keymap.h"

#include <array>
#include <cctype>

namespace machine {
namespace {

// One row of the table: the BIOS codes a key gives under each modifier. A zero in any of the code
// columns makes stroke_of fall back to the plain code, so combinations without a code of their own
// are left at 0.
struct KeyCodes {
    Key key;
    std::string_view name;  // as scripts write it; single characters are found by what they type
    uint16_t plain = 0;
    uint16_t shifted = 0;
    uint16_t ctrl = 0;
    uint16_t alt = 0;       // 0: the plain code
    // The default reads `key`, which must therefore stay declared before it. A row whose
    // without_num equals its own key has no cursor meaning.
    Key without_num = key;  // keypad digits: the cursor key they are while NumLock is off
};

// Scan code in the high byte, character in the low one: code(0x1E, 'a') is 0x1E61. Keys that type
// nothing use ext, whose low byte is 0.
constexpr uint16_t code(uint8_t scan, uint8_t character) { return uint16_t(scan << 8 | character); }
constexpr uint16_t ext(uint8_t scan) { return uint16_t(scan << 8); }

// Letters: scan codes of the QWERTY rows.
constexpr KeyCodes letter(Key key, uint8_t scan) {
    // Needs A to Z to be the first 26 values of Key. For C, upper is 0x43, which gives 0x2E63
    // plain, 0x2E43 shifted, 0x2E03 with Ctrl and 0x2E00 with Alt.
    const auto upper = uint8_t('A' + int(key));
    return {key, {}, code(scan, uint8_t(upper + 32)), code(scan, upper), code(scan, uint8_t(upper - 64)), ext(scan)};
}

// The keypad's digits with NumLock on, on the scan codes of the cursor keys they share.
constexpr KeyCodes keypad(Key key, std::string_view name, uint8_t scan, char digit, uint16_t ctrl, Key without_num) {
    // Shift undoes NumLock, so the shifted code is the cursor one: Keypad8 gives 0x4838 alone and
    // 0x4800, the code of Up, with Shift. Alt is 0 and falls back to the digit.
    return {key, name, code(scan, uint8_t(digit)), ext(scan), ctrl, 0, without_num};
}

// The keypad's signs: the same code whatever the shift flags.
constexpr KeyCodes sign(Key key, uint8_t scan, char character) {
    const uint16_t c = code(scan, uint8_t(character));
    return {key, {}, c, c, c, c};
}

using enum Key;

// Rows stand in the order of Key because codes_of indexes by it. A new key needs its row at the
// same place as its enumerator.
constexpr std::array keys = {
    letter(A, 0x1E), letter(B, 0x30), letter(C, 0x2E), letter(D, 0x20), letter(E, 0x12), letter(F, 0x21),
    letter(G, 0x22), letter(H, 0x23), letter(I, 0x17), letter(J, 0x24), letter(K, 0x25), letter(L, 0x26),
    letter(M, 0x32), letter(N, 0x31), letter(O, 0x18), letter(P, 0x19), letter(Q, 0x10), letter(R, 0x13),
    letter(S, 0x1F), letter(T, 0x14), letter(U, 0x16), letter(V, 0x2F), letter(W, 0x11), letter(X, 0x2D),
    letter(Y, 0x15), letter(Z, 0x2C),
    KeyCodes{Digit1, {}, code(0x02, '1'), code(0x02, '!'), 0, ext(0x78)},
    KeyCodes{Digit2, {}, code(0x03, '2'), code(0x03, '@'), ext(0x03), ext(0x79)},
    KeyCodes{Digit3, {}, code(0x04, '3'), code(0x04, '#'), 0, ext(0x7A)},
    KeyCodes{Digit4, {}, code(0x05, '4'), code(0x05, '$'), 0, ext(0x7B)},
    KeyCodes{Digit5, {}, code(0x06, '5'), code(0x06, '%'), 0, ext(0x7C)},
    KeyCodes{Digit6, {}, code(0x07, '6'), code(0x07, '^'), code(0x07, 0x1E), ext(0x7D)},
    KeyCodes{Digit7, {}, code(0x08, '7'), code(0x08, '&'), 0, ext(0x7E)},
    KeyCodes{Digit8, {}, code(0x09, '8'), code(0x09, '*'), 0, ext(0x7F)},
    KeyCodes{Digit9, {}, code(0x0A, '9'), code(0x0A, '('), 0, ext(0x80)},
    KeyCodes{Digit0, {}, code(0x0B, '0'), code(0x0B, ')'), 0, ext(0x81)},
    KeyCodes{Minus, {}, code(0x0C, '-'), code(0x0C, '_'), code(0x0C, 0x1F), ext(0x82)},
    KeyCodes{Equals, {}, code(0x0D, '='), code(0x0D, '+'), 0, ext(0x83)},
    KeyCodes{LeftBracket, {}, code(0x1A, '['), code(0x1A, '{'), code(0x1A, 0x1B), ext(0x1A)},
    KeyCodes{RightBracket, {}, code(0x1B, ']'), code(0x1B, '}'), code(0x1B, 0x1D), ext(0x1B)},
    KeyCodes{Semicolon, {}, code(0x27, ';'), code(0x27, ':'), 0, ext(0x27)},
    KeyCodes{Quote, {}, code(0x28, '\''), code(0x28, '"'), 0, ext(0x28)},
    KeyCodes{Backquote, {}, code(0x29, '`'), code(0x29, '~'), 0, ext(0x29)},
    KeyCodes{Backslash, {}, code(0x2B, '\\'), code(0x2B, '|'), code(0x2B, 0x1C), ext(0x2B)},
    KeyCodes{Comma, {}, code(0x33, ','), code(0x33, '<'), 0, ext(0x33)},
    KeyCodes{Period, {}, code(0x34, '.'), code(0x34, '>'), 0, ext(0x34)},
    KeyCodes{Slash, {}, code(0x35, '/'), code(0x35, '?'), 0, ext(0x35)},
    KeyCodes{Space, "Space", code(0x39, ' '), code(0x39, ' '), code(0x39, ' '), code(0x39, ' ')},
    KeyCodes{Enter, "Enter", code(0x1C, 0x0D), code(0x1C, 0x0D), code(0x1C, 0x0A), ext(0xA6)},
    KeyCodes{Esc, "Esc", code(0x01, 0x1B), code(0x01, 0x1B), code(0x01, 0x1B), ext(0x01)},
    KeyCodes{Backspace, "Backspace", code(0x0E, 0x08), code(0x0E, 0x08), code(0x0E, 0x7F), ext(0x0E)},
    KeyCodes{Tab, "Tab", code(0x0F, 0x09), ext(0x0F), ext(0x94), ext(0xA5)},
    KeyCodes{Up, "Up", ext(0x48), ext(0x48), ext(0x8D), ext(0x98)},
    KeyCodes{Down, "Down", ext(0x50), ext(0x50), ext(0x91), ext(0xA0)},
    KeyCodes{Left, "Left", ext(0x4B), ext(0x4B), ext(0x73), ext(0x9B)},
    KeyCodes{Right, "Right", ext(0x4D), ext(0x4D), ext(0x74), ext(0x9D)},
    KeyCodes{Home, "Home", ext(0x47), ext(0x47), ext(0x77), ext(0x97)},
    KeyCodes{End, "End", ext(0x4F), ext(0x4F), ext(0x75), ext(0x9F)},
    KeyCodes{PgUp, "PgUp", ext(0x49), ext(0x49), ext(0x84), ext(0x99)},
    KeyCodes{PgDn, "PgDn", ext(0x51), ext(0x51), ext(0x76), ext(0xA1)},
    KeyCodes{Ins, "Ins", ext(0x52), ext(0x52), ext(0x92), ext(0xA2)},
    KeyCodes{Del, "Del", ext(0x53), ext(0x53), ext(0x93), ext(0xA3)},
    KeyCodes{F1, "F1", ext(0x3B), ext(0x54), ext(0x5E), ext(0x68)},
    KeyCodes{F2, "F2", ext(0x3C), ext(0x55), ext(0x5F), ext(0x69)},
    KeyCodes{F3, "F3", ext(0x3D), ext(0x56), ext(0x60), ext(0x6A)},
    KeyCodes{F4, "F4", ext(0x3E), ext(0x57), ext(0x61), ext(0x6B)},
    KeyCodes{F5, "F5", ext(0x3F), ext(0x58), ext(0x62), ext(0x6C)},
    KeyCodes{F6, "F6", ext(0x40), ext(0x59), ext(0x63), ext(0x6D)},
    KeyCodes{F7, "F7", ext(0x41), ext(0x5A), ext(0x64), ext(0x6E)},
    KeyCodes{F8, "F8", ext(0x42), ext(0x5B), ext(0x65), ext(0x6F)},
    KeyCodes{F9, "F9", ext(0x43), ext(0x5C), ext(0x66), ext(0x70)},
    KeyCodes{F10, "F10", ext(0x44), ext(0x5D), ext(0x67), ext(0x71)},
    KeyCodes{F11, "F11", ext(0x85), ext(0x87), ext(0x89), ext(0x8B)},
    KeyCodes{F12, "F12", ext(0x86), ext(0x88), ext(0x8A), ext(0x8C)},
    keypad(Keypad0, "KP0", 0x52, '0', ext(0x92), Ins),
    keypad(Keypad1, "KP1", 0x4F, '1', ext(0x75), End),
    keypad(Keypad2, "KP2", 0x50, '2', ext(0x91), Down),
    keypad(Keypad3, "KP3", 0x51, '3', ext(0x76), PgDn),
    keypad(Keypad4, "KP4", 0x4B, '4', ext(0x73), Left),
    keypad(Keypad5, "KP5", 0x4C, '5', ext(0x8F), Keypad5),
    keypad(Keypad6, "KP6", 0x4D, '6', ext(0x74), Right),
    keypad(Keypad7, "KP7", 0x47, '7', ext(0x77), Home),
    keypad(Keypad8, "KP8", 0x48, '8', ext(0x8D), Up),
    keypad(Keypad9, "KP9", 0x49, '9', ext(0x84), PgUp),
    KeyCodes{KeypadPeriod, {}, code(0x53, '.'), code(0x53, '.'), code(0x53, '.'), code(0x53, '.'), Del},
    sign(KeypadPlus, 0x4E, '+'),
    sign(KeypadMinus, 0x4A, '-'),
    sign(KeypadStar, 0x37, '*'),
    sign(KeypadSlash, 0x35, '/'),
    KeyCodes{KeypadEnter, {}, code(0x1C, 0x0D), code(0x1C, 0x0D), code(0x1C, 0x0A), ext(0xA6)},
};

// Checked at compile time. The loop catches rows out of place, the size catches rows missing at
// the end; KeypadEnter has to remain the last enumerator for that.
constexpr bool in_key_order() {
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].key != Key(i)) return false;
    return keys.size() == size_t(KeypadEnter) + 1;
}
static_assert(in_key_order(), "the table holds every key, in the order of Key");

// No range check: the key must be one of the enumerators.
const KeyCodes& codes_of(Key key) { return keys[size_t(key)]; }

// Holds because the keypad keys close the enum; a key added after them would count as keypad too.
bool is_keypad(Key key) { return key >= Keypad0; }

// Compares ASCII names without regard to case. The cast keeps characters above 7Fh from reaching
// tolower as negative values, for which it is undefined.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

KeyStroke stroke_of(Key key, uint8_t flags, Locks locks) {
    const KeyCodes& k = codes_of(key);
    if (is_keypad(key) && !locks.num_lock) {
        // NumLock off: the digits are cursor keys, '.' is Del; 5 alone has no cursor meaning.
        if (key == Keypad5) return {ext(0x4C), flags};
        // Goes one level deep, since the cursor keys are not keypad keys. Signs and Enter have no
        // other meaning and go on to the table below.
        if (k.without_num != key) return stroke_of(k.without_num, flags);
    }
    // Only the choice of code uses `effective`; the stroke returns the caller's flags. With Caps
    // Lock on, A alone gives 0x1E41 while its held flags still show no Shift.
    uint8_t effective = flags;
    // Caps Lock turns the letters' Shift round, as the BIOS does.
    if (key <= Z && locks.caps_lock && (flags & (shift_flag::ctrl | shift_flag::alt)) == 0)
        effective = (flags & shift_flag::shift) ? uint8_t(flags & ~shift_flag::shift) : uint8_t(flags | shift_flag::left_shift);
    uint16_t c = k.plain;
    // Alt wins over Ctrl and Ctrl over Shift, so Ctrl+Shift+F1 gives Ctrl's 0x5E00.
    if (effective & shift_flag::alt) c = k.alt;
    else if (effective & shift_flag::ctrl) c = k.ctrl;
    else if (effective & shift_flag::shift) c = k.shifted;
    // Ctrl+1 has no code of its own and becomes 0x0231, the plain '1'.
    if (c == 0) c = k.plain;
    return {c, flags};
}

// Searches by the low byte of the plain and shifted codes, first row first. `needs_shift` is
// written only when a key is found.
std::optional<Key> key_typing(char character, bool& needs_shift) {
    const auto c = uint8_t(character);
    // A zero character would otherwise match a key that types nothing: Tab's shifted code has a
    // zero low byte.
    if (c == 0) return std::nullopt;
    for (const KeyCodes& k : keys) {
        // Characters belong to the main keys, so '+' is Shift with Equals and not KeypadPlus.
        if (is_keypad(k.key)) break;
        if (uint8_t(k.plain) == c) {
            needs_shift = false;
            return k.key;
        }
        if (uint8_t(k.shifted) == c) {
            needs_shift = true;
            return k.key;
        }
    }
    return std::nullopt;
}

// The character is kept as given and only the scan code is looked up: '!' becomes 0x0221.
// Characters from 80h up, and those no key types, get scan code 0, as 0x0082 for 82h.
KeyStroke stroke_of_character(uint8_t cp437, uint8_t flags) {
    bool needs_shift = false;
    const auto key = cp437 < 0x80 ? key_typing(char(cp437), needs_shift) : std::nullopt;
    const uint16_t scan = key ? uint16_t(codes_of(*key).plain & 0xFF00) : 0;
    return {uint16_t(scan | cp437), flags};
}

std::optional<Key> key_named(std::string_view name) {
    if (name.size() == 1) {
        bool needs_shift = false;
        return key_typing(name[0], needs_shift);
    }
    // Keys found by character have an empty name and are skipped, or an empty `name` would match
    // the A key.
    for (const KeyCodes& k : keys)
        if (!k.name.empty() && same_name(k.name, name)) return k.key;
    return std::nullopt;
}

std::optional<KeyStroke> parse_key(std::string_view text) {
    uint8_t flags = 0;
    // Strips one modifier a turn, in any order. A '+' at the start or end of what is left is no
    // separator, so "+" alone and the last one in "Shift++" name the key that types it.
    for (;;) {
        const auto plus = text.find('+');
        if (plus == std::string_view::npos || plus == 0 || plus + 1 >= text.size()) break;
        const auto prefix = text.substr(0, plus);
        if (same_name(prefix, "Shift")) flags |= shift_flag::left_shift;
        else if (same_name(prefix, "Ctrl")) flags |= shift_flag::ctrl;
        else if (same_name(prefix, "Alt")) flags |= shift_flag::alt;
        else return std::nullopt;
        text.remove_prefix(plus + 1);
    }
    // Reached only with an empty argument, as the loop leaves at least one character.
    if (text.empty()) return std::nullopt;
    // Scripts' keypad keys are its digits, as with NumLock on.
    constexpr Locks digits{false, true};
    if (text.size() == 1) {
        // "J" gives 0x244A with left Shift held. Beside Ctrl or Alt a capital adds no Shift:
        // "Ctrl+C" holds Ctrl alone and gives 0x2E03.
        bool needs_shift = false;
        const auto key = key_typing(text[0], needs_shift);
        if (!key) return std::nullopt;
        // "J" types a capital J: the key with Shift held, as a typist would.
        if (needs_shift && (flags & (shift_flag::ctrl | shift_flag::alt)) == 0) flags |= shift_flag::left_shift;
        return stroke_of(*key, flags, digits);
    }
    // Longer texts are names from the table: "KP8" gives 0x4838, "Shift+KP8" 0x4800. An unknown
    // name yields no stroke.
    const auto key = key_named(text);
    if (!key) return std::nullopt;
    return stroke_of(*key, flags, digits);
}

}  // namespace machine
