// key_codes.cpp: the table of KeyboardEvent.code positions and the PC keys behind them.
#include "hosts/web/key_codes.h"

#include <utility>

#include "machine/cp437.h"

namespace web {
namespace {

using machine::Key;

// Letters ("KeyA") and digits ("Digit1") are found by their last character.
constexpr std::pair<std::string_view, Key> positions[] = {
    {"Minus", Key::Minus}, {"Equal", Key::Equals}, {"BracketLeft", Key::LeftBracket},
    {"BracketRight", Key::RightBracket}, {"Semicolon", Key::Semicolon}, {"Quote", Key::Quote},
    {"Backquote", Key::Backquote}, {"Backslash", Key::Backslash}, {"IntlBackslash", Key::Backslash},
    {"Comma", Key::Comma}, {"Period", Key::Period}, {"Slash", Key::Slash},
    {"Space", Key::Space}, {"Enter", Key::Enter}, {"Escape", Key::Esc}, {"Backspace", Key::Backspace},
    {"Tab", Key::Tab}, {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down}, {"ArrowLeft", Key::Left},
    {"ArrowRight", Key::Right}, {"Home", Key::Home}, {"End", Key::End}, {"PageUp", Key::PgUp},
    {"PageDown", Key::PgDn}, {"Insert", Key::Ins}, {"Delete", Key::Del},
    {"F1", Key::F1}, {"F2", Key::F2}, {"F3", Key::F3}, {"F4", Key::F4}, {"F5", Key::F5}, {"F6", Key::F6},
    {"F7", Key::F7}, {"F8", Key::F8}, {"F9", Key::F9}, {"F10", Key::F10}, {"F11", Key::F11}, {"F12", Key::F12},
    {"Numpad0", Key::Keypad0}, {"Numpad1", Key::Keypad1}, {"Numpad2", Key::Keypad2}, {"Numpad3", Key::Keypad3},
    {"Numpad4", Key::Keypad4}, {"Numpad5", Key::Keypad5}, {"Numpad6", Key::Keypad6}, {"Numpad7", Key::Keypad7},
    {"Numpad8", Key::Keypad8}, {"Numpad9", Key::Keypad9}, {"NumpadDecimal", Key::KeypadPeriod},
    {"NumpadAdd", Key::KeypadPlus}, {"NumpadSubtract", Key::KeypadMinus}, {"NumpadMultiply", Key::KeypadStar},
    {"NumpadDivide", Key::KeypadSlash}, {"NumpadEnter", Key::KeypadEnter},
};

}  // namespace

uint8_t Modifiers::flags() const {
    namespace bit = machine::shift_flag;
    return uint8_t((right_shift ? bit::right_shift : 0) | (left_shift ? bit::left_shift : 0) | (ctrl ? bit::ctrl : 0) |
                   (alt ? bit::alt : 0));
}

std::optional<Key> key_at(std::string_view code) {
    static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", digits = "1234567890";
    if (code.size() == 4 && code.starts_with("Key") && letters.find(code[3]) != std::string_view::npos)
        return Key(int(Key::A) + int(letters.find(code[3])));
    if (code.size() == 6 && code.starts_with("Digit") && digits.find(code[5]) != std::string_view::npos)
        return Key(int(Key::Digit1) + int(digits.find(code[5])));
    for (const auto& [position, key] : positions)
        if (position == code) return key;
    return std::nullopt;
}

std::optional<machine::KeyStroke> stroke_of(std::string_view code, char32_t character, const Modifiers& modifiers,
                                            bool num_lock) {
    const uint8_t flags = modifiers.flags();
    const auto key = key_at(code);
    std::optional<machine::KeyStroke> stroke;
    // The browser's own character already carries Caps Lock.
    if (key) stroke = machine::stroke_of(*key, flags, {false, num_lock});
    // The character the player's own layout typed counts, on the US key's scan code
    // (Caps Lock and other layouts come in through it). Ctrl and Alt combinations
    // stay the US key's: they name a command, not a character.
    if ((flags & (machine::shift_flag::ctrl | machine::shift_flag::alt)) != 0 || character == 0) return stroke;
    const auto byte = machine::cp437_of(character);
    if (!byte) return stroke;
    if (stroke) {
        // Only keys that type characters take the layout's character.
        const uint8_t own = uint8_t(stroke->code & 0xFF);
        if (own >= 0x20 && own < 0x7F) stroke->code = uint16_t((stroke->code & 0xFF00) | *byte);
        return stroke;
    }
    // A character from a key the US layout lacks.
    return machine::stroke_of_character(*byte, flags);
}

}  // namespace web
