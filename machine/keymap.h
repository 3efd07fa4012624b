// keymap.h: the US keyboard as the BIOS reports it. Each physical key has an id; its
// 16-bit BIOS code follows from the shift flags and the lock keys, keypad double
// meanings included. Hosts turn their own key events into key ids and nothing else;
// scripts name keys through the one table of names here.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/input_event.h"

namespace machine {

// The keys of the 101-key keyboard that type or move something (the shift and lock
// keys only change flags and are not here).
enum class Key : uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Backquote, Backslash, Comma, Period, Slash,
    Space, Enter, Esc, Backspace, Tab,
    Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadPlus, KeypadMinus, KeypadStar, KeypadSlash, KeypadEnter,
};

// The lock keys' state as the keyboard's lights show it.
struct Locks {
    bool caps_lock = false;
    bool num_lock = false;
};

// The BIOS shift flags (pc::keyboard_bios::shift bits 0-3).
namespace shift_flag {
constexpr uint8_t right_shift = 0x01, left_shift = 0x02, ctrl = 0x04, alt = 0x08;
constexpr uint8_t shift = right_shift | left_shift;
}  // namespace shift_flag

// The stroke a key makes with the shift flags held and the locks as they are: Caps Lock
// turns round the letters' Shift, NumLock chooses between the keypad's digits and its
// cursor keys. The stroke holds `flags` as they are.
KeyStroke stroke_of(Key key, uint8_t flags, Locks locks = {});

// The key that types the ASCII `character` alone or, when `needs_shift`, with Shift.
std::optional<Key> key_typing(char character, bool& needs_shift);

// A character the host typed that no key of its own brought (a composed letter, a
// key the US layout lacks): on the scan code of the US key that types it, if any.
KeyStroke stroke_of_character(uint8_t cp437, uint8_t flags);

// A key by its script name ("Enter", "F1", "KP8", "Up", case-insensitive), or a
// single character naming the key that types it ("A" and "a" both the A key).
std::optional<Key> key_named(std::string_view name);

// Parses "Shift+Up", "Alt+Q", "Ctrl+C", "j", "KP2" into a stroke; "J" is Shift+J.
std::optional<KeyStroke> parse_key(std::string_view text);

}  // namespace machine
