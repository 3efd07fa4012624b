// key_codes.cpp: the table of KeyboardEvent.code positions and the PC keys behind them.
#include "hosts/web/key_codes.h"

#include <array>
#include <string>

#include "machine/cp437.h"
#include "machine/keymap.h"

namespace web {
namespace {

struct Position {
    std::string_view code;         // KeyboardEvent.code
    std::string_view key;          // machine::find_key name
    std::string_view without_num;  // keypad keys with NumLock off
};

// Letters ("KeyA") and digits ("Digit1") are found by their last character.
constexpr std::array positions = {
    Position{"Minus", "-", {}}, Position{"Equal", "=", {}}, Position{"BracketLeft", "[", {}},
    Position{"BracketRight", "]", {}}, Position{"Semicolon", ";", {}}, Position{"Quote", "'", {}},
    Position{"Backquote", "`", {}}, Position{"Backslash", "\\", {}}, Position{"IntlBackslash", "\\", {}},
    Position{"Comma", ",", {}}, Position{"Period", ".", {}}, Position{"Slash", "/", {}},
    Position{"Space", "Space", {}}, Position{"Enter", "Enter", {}}, Position{"NumpadEnter", "Enter", {}},
    Position{"Escape", "Esc", {}}, Position{"Backspace", "Backspace", {}}, Position{"Tab", "Tab", {}},
    Position{"ArrowUp", "Up", {}}, Position{"ArrowDown", "Down", {}}, Position{"ArrowLeft", "Left", {}},
    Position{"ArrowRight", "Right", {}}, Position{"Home", "Home", {}}, Position{"End", "End", {}},
    Position{"PageUp", "PgUp", {}}, Position{"PageDown", "PgDn", {}}, Position{"Insert", "Ins", {}},
    Position{"Delete", "Del", {}},
    Position{"F1", "F1", {}}, Position{"F2", "F2", {}}, Position{"F3", "F3", {}}, Position{"F4", "F4", {}},
    Position{"F5", "F5", {}}, Position{"F6", "F6", {}}, Position{"F7", "F7", {}}, Position{"F8", "F8", {}},
    Position{"F9", "F9", {}}, Position{"F10", "F10", {}}, Position{"F11", "F11", {}}, Position{"F12", "F12", {}},
    Position{"Numpad0", "KP0", "Ins"}, Position{"Numpad1", "KP1", "End"}, Position{"Numpad2", "KP2", "Down"},
    Position{"Numpad3", "KP3", "PgDn"}, Position{"Numpad4", "KP4", "Left"}, Position{"Numpad5", "KP5", "KP5"},
    Position{"Numpad6", "KP6", "Right"}, Position{"Numpad7", "KP7", "Home"}, Position{"Numpad8", "KP8", "Up"},
    Position{"Numpad9", "KP9", "PgUp"},
};

// Keypad keys the key table does not carry: scan code and character.
struct KeypadSign {
    std::string_view code;
    uint8_t scan;
    uint8_t character;
};
constexpr std::array keypad_signs = {
    KeypadSign{"NumpadAdd", 0x4E, '+'}, KeypadSign{"NumpadSubtract", 0x4A, '-'},
    KeypadSign{"NumpadMultiply", 0x37, '*'}, KeypadSign{"NumpadDivide", 0x35, '/'},
    KeypadSign{"NumpadDecimal", 0x53, '.'},
};

// The key name of a letter or digit position, empty for any other.
std::string_view letter_or_digit(std::string_view code) {
    static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", digits = "0123456789";
    if (code.size() == 4 && code.starts_with("Key") && letters.find(code[3]) != std::string_view::npos)
        return letters.substr(letters.find(code[3]), 1);
    if (code.size() == 6 && code.starts_with("Digit") && digits.find(code[5]) != std::string_view::npos)
        return digits.substr(digits.find(code[5]), 1);
    return {};
}

// The code page 437 byte of a character, if it has one.
std::optional<uint8_t> cp437_of(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return uint8_t(c);
    if (c < 0x80) return std::nullopt;
    for (int byte = 0x80; byte < 0x100; ++byte)
        if (machine::cp437_to_unicode(uint8_t(byte)) == c) return uint8_t(byte);
    return std::nullopt;
}

std::optional<machine::KeyStroke> position_stroke(std::string_view code, uint8_t flags, bool num_lock) {
    for (const KeypadSign& sign : keypad_signs) {
        if (sign.code != code) continue;
        // Keypad '.' is Del unless NumLock is on.
        if (code == "NumpadDecimal" && !num_lock) return position_stroke("Delete", flags, num_lock);
        return machine::KeyStroke{uint16_t(sign.scan << 8 | sign.character), flags};
    }
    std::string_view name = letter_or_digit(code);
    if (name.empty()) {
        for (const Position& position : positions) {
            if (position.code != code) continue;
            name = (!num_lock && !position.without_num.empty()) ? position.without_num : position.key;
            break;
        }
    }
    if (name.empty()) return std::nullopt;
    // NumLock off: KP5 alone has no cursor meaning.
    if (name == "KP5" && !num_lock) return machine::KeyStroke{0x4C00, flags};
    const machine::PcKey* key = machine::find_key(name);
    if (!key) return std::nullopt;
    machine::KeyStroke stroke = machine::stroke_for(*key, flags);
    stroke.held_flags = flags;
    return stroke;
}

}  // namespace

uint8_t Modifiers::flags() const {
    return uint8_t((right_shift ? 0x01 : 0) | (left_shift ? 0x02 : 0) | (ctrl ? 0x04 : 0) | (alt ? 0x08 : 0));
}

std::optional<machine::KeyStroke> stroke_of(std::string_view code, char32_t character, const Modifiers& modifiers,
                                            bool num_lock) {
    const uint8_t flags = modifiers.flags();
    auto stroke = position_stroke(code, flags, num_lock);
    // The character the player's own layout typed counts, on the US key's scan code
    // (Caps Lock and other layouts come in through it). Ctrl and Alt combinations
    // stay the US key's: they name a command, not a character.
    if ((flags & 0x0C) != 0 || character == 0) return stroke;
    const auto byte = cp437_of(character);
    if (!byte) return stroke;
    if (stroke) {
        // Only keys that type characters take the layout's character.
        const uint8_t own = uint8_t(stroke->code & 0xFF);
        if (own >= 0x20 && own < 0x7F) stroke->code = uint16_t((stroke->code & 0xFF00) | *byte);
        return stroke;
    }
    // A character from a key the US layout lacks: the US key that types it gives
    // the scan code when there is one.
    bool needs_shift = false;
    const machine::PcKey* key = *byte < 0x80 ? machine::key_for_character(char(*byte), needs_shift) : nullptr;
    const uint16_t scan = key ? uint16_t(key->plain & 0xFF00) : 0;
    return machine::KeyStroke{uint16_t(scan | *byte), flags};
}

}  // namespace web
