// key_translation.cpp: the table of host key positions and the PC keys behind them.
#include "hosts/window/key_translation.h"

#include <array>
#include <utility>

#include "machine/cp437.h"
#include "machine/keymap.h"

namespace window {
namespace {

// Turns an SDL key press into a PC keystroke by table lookup, and the first character of UTF-8
// text into a code page 437 byte. stroke_of converts the modifiers with shift_flags_of, then
// searches keypad_signs and after it positions; the first entry with the scan code decides. The
// signs carry their own codes, while other keys go by name through machine::find_key and
// machine::stroke_for. types_character judges a finished stroke, and no function here keeps state
// between calls.
struct Position {
    SDL_Scancode scancode;
    std::string_view key;          // machine::find_key name
    // Empty means NumLock makes no difference, and `key` is used either way.
    std::string_view without_num;  // keypad keys with NumLock off
};

// Several positions may share a name, as both Enter keys do, but a scan code may stand here only
// once: the search stops at its first match.
constexpr std::array positions = {
    Position{SDL_SCANCODE_A, "A", {}}, Position{SDL_SCANCODE_B, "B", {}}, Position{SDL_SCANCODE_C, "C", {}},
    Position{SDL_SCANCODE_D, "D", {}}, Position{SDL_SCANCODE_E, "E", {}}, Position{SDL_SCANCODE_F, "F", {}},
    Position{SDL_SCANCODE_G, "G", {}}, Position{SDL_SCANCODE_H, "H", {}}, Position{SDL_SCANCODE_I, "I", {}},
    Position{SDL_SCANCODE_J, "J", {}}, Position{SDL_SCANCODE_K, "K", {}}, Position{SDL_SCANCODE_L, "L", {}},
    Position{SDL_SCANCODE_M, "M", {}}, Position{SDL_SCANCODE_N, "N", {}}, Position{SDL_SCANCODE_O, "O", {}},
    Position{SDL_SCANCODE_P, "P", {}}, Position{SDL_SCANCODE_Q, "Q", {}}, Position{SDL_SCANCODE_R, "R", {}},
    Position{SDL_SCANCODE_S, "S", {}}, Position{SDL_SCANCODE_T, "T", {}}, Position{SDL_SCANCODE_U, "U", {}},
    Position{SDL_SCANCODE_V, "V", {}}, Position{SDL_SCANCODE_W, "W", {}}, Position{SDL_SCANCODE_X, "X", {}},
    Position{SDL_SCANCODE_Y, "Y", {}}, Position{SDL_SCANCODE_Z, "Z", {}},
    Position{SDL_SCANCODE_1, "1", {}}, Position{SDL_SCANCODE_2, "2", {}}, Position{SDL_SCANCODE_3, "3", {}},
    Position{SDL_SCANCODE_4, "4", {}}, Position{SDL_SCANCODE_5, "5", {}}, Position{SDL_SCANCODE_6, "6", {}},
    Position{SDL_SCANCODE_7, "7", {}}, Position{SDL_SCANCODE_8, "8", {}}, Position{SDL_SCANCODE_9, "9", {}},
    Position{SDL_SCANCODE_0, "0", {}},
    Position{SDL_SCANCODE_MINUS, "-", {}}, Position{SDL_SCANCODE_EQUALS, "=", {}},
    Position{SDL_SCANCODE_LEFTBRACKET, "[", {}}, Position{SDL_SCANCODE_RIGHTBRACKET, "]", {}},
    Position{SDL_SCANCODE_SEMICOLON, ";", {}}, Position{SDL_SCANCODE_APOSTROPHE, "'", {}},
    Position{SDL_SCANCODE_GRAVE, "`", {}}, Position{SDL_SCANCODE_BACKSLASH, "\\", {}},
    Position{SDL_SCANCODE_NONUSBACKSLASH, "\\", {}},
    Position{SDL_SCANCODE_COMMA, ",", {}}, Position{SDL_SCANCODE_PERIOD, ".", {}}, Position{SDL_SCANCODE_SLASH, "/", {}},
    Position{SDL_SCANCODE_SPACE, "Space", {}}, Position{SDL_SCANCODE_RETURN, "Enter", {}},
    Position{SDL_SCANCODE_KP_ENTER, "Enter", "Enter"}, Position{SDL_SCANCODE_ESCAPE, "Esc", {}},
    Position{SDL_SCANCODE_BACKSPACE, "Backspace", {}}, Position{SDL_SCANCODE_TAB, "Tab", {}},
    Position{SDL_SCANCODE_UP, "Up", {}}, Position{SDL_SCANCODE_DOWN, "Down", {}},
    Position{SDL_SCANCODE_LEFT, "Left", {}}, Position{SDL_SCANCODE_RIGHT, "Right", {}},
    Position{SDL_SCANCODE_HOME, "Home", {}}, Position{SDL_SCANCODE_END, "End", {}},
    Position{SDL_SCANCODE_PAGEUP, "PgUp", {}}, Position{SDL_SCANCODE_PAGEDOWN, "PgDn", {}},
    Position{SDL_SCANCODE_INSERT, "Ins", {}}, Position{SDL_SCANCODE_DELETE, "Del", {}},
    Position{SDL_SCANCODE_F1, "F1", {}}, Position{SDL_SCANCODE_F2, "F2", {}}, Position{SDL_SCANCODE_F3, "F3", {}},
    Position{SDL_SCANCODE_F4, "F4", {}}, Position{SDL_SCANCODE_F5, "F5", {}}, Position{SDL_SCANCODE_F6, "F6", {}},
    Position{SDL_SCANCODE_F7, "F7", {}}, Position{SDL_SCANCODE_F8, "F8", {}}, Position{SDL_SCANCODE_F9, "F9", {}},
    Position{SDL_SCANCODE_F10, "F10", {}}, Position{SDL_SCANCODE_F11, "F11", {}}, Position{SDL_SCANCODE_F12, "F12", {}},
    Position{SDL_SCANCODE_KP_0, "KP0", "Ins"}, Position{SDL_SCANCODE_KP_1, "KP1", "End"},
    Position{SDL_SCANCODE_KP_2, "KP2", "Down"}, Position{SDL_SCANCODE_KP_3, "KP3", "PgDn"},
    Position{SDL_SCANCODE_KP_4, "KP4", "Left"}, Position{SDL_SCANCODE_KP_5, "KP5", "KP5"},
    Position{SDL_SCANCODE_KP_6, "KP6", "Right"}, Position{SDL_SCANCODE_KP_7, "KP7", "Home"},
    Position{SDL_SCANCODE_KP_8, "KP8", "Up"}, Position{SDL_SCANCODE_KP_9, "KP9", "PgUp"},
};

// Keypad keys the key table does not carry: scan code and character.
struct KeypadSign {
    SDL_Scancode scancode;
    // Becomes the high byte of the stroke's code, with `character` as the low byte.
    uint8_t scan;
    uint8_t character;
};
// These never go through machine::stroke_for, so their code is the same whichever shift flags are
// held.
constexpr std::array keypad_signs = {
    KeypadSign{SDL_SCANCODE_KP_PLUS, 0x4E, '+'}, KeypadSign{SDL_SCANCODE_KP_MINUS, 0x4A, '-'},
    KeypadSign{SDL_SCANCODE_KP_MULTIPLY, 0x37, '*'}, KeypadSign{SDL_SCANCODE_KP_DIVIDE, 0x35, '/'},
    KeypadSign{SDL_SCANCODE_KP_PERIOD, 0x53, '.'},
};

// Relies on SDL numbering the scan codes of A to Z without a gap.
bool is_letter(SDL_Scancode scancode) { return scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z; }

}  // namespace

// Shift keeps its two sides apart, while Ctrl and Alt count from either side: left Shift with
// right Ctrl gives 0x06. The lock keys are left out, so stroke_of reads them from the SDL
// modifiers itself.
uint8_t shift_flags_of(Uint16 sdl_modifiers) {
    uint8_t flags = 0;
    if (sdl_modifiers & KMOD_RSHIFT) flags |= 0x01;
    if (sdl_modifiers & KMOD_LSHIFT) flags |= 0x02;
    if (sdl_modifiers & KMOD_CTRL) flags |= 0x04;
    if (sdl_modifiers & KMOD_ALT) flags |= 0x08;
    return flags;
}

std::optional<machine::KeyStroke> stroke_of(SDL_Scancode scancode, Uint16 sdl_modifiers) {
    const uint8_t flags = shift_flags_of(sdl_modifiers);
    const bool num_lock = (sdl_modifiers & KMOD_NUM) != 0;
    for (const KeypadSign& sign : keypad_signs) {
        if (sign.scancode != scancode) continue;
        // Keypad '.' is Del unless NumLock is on.
        if (scancode == SDL_SCANCODE_KP_PERIOD && !num_lock) return stroke_of(SDL_SCANCODE_DELETE, sdl_modifiers);
        // Keypad plus gives 0x4E2B: scan code 0x4E above the character 0x2B.
        return machine::KeyStroke{uint16_t(sign.scan << 8 | sign.character), flags};
    }
    for (const Position& position : positions) {
        if (position.scancode != scancode) continue;
        // With NumLock off keypad 7 is looked up as "Home", with it on as "KP7"; a letter has no
        // second name and is looked up as itself.
        const std::string_view name = (!num_lock && !position.without_num.empty()) ? position.without_num : position.key;
        const machine::PcKey* key = machine::find_key(name);
        if (!key) return std::nullopt;
        // Only picks the code; the keys really held stay in `flags`. Under Caps Lock a bare A gets
        // 0x02 and so counts as shifted, while A with right Shift drops from 0x01 to 0. With Ctrl
        // or Alt held (0x0C) Caps Lock changes nothing.
        uint8_t effective = flags;
        // Caps Lock turns the letters' Shift round, as the BIOS does.
        if (is_letter(scancode) && (sdl_modifiers & KMOD_CAPS) && (flags & 0x0C) == 0)
            effective = (flags & 0x03) ? uint8_t(flags & ~0x03) : uint8_t(flags | 0x02);
        // NumLock off: KP5 alone has no cursor meaning.
        if (name == "KP5" && !num_lock) return machine::KeyStroke{0x4C00, flags};
        machine::KeyStroke stroke = machine::stroke_for(*key, effective);
        // Caps Lock may have added or removed a Shift for the lookup, so the real state is put
        // back: Caps Lock with A is looked up with 0x02 but held_flags ends as 0.
        stroke.held_flags = flags;
        return stroke;
    }
    return std::nullopt;
}

// Decodes just the first character and ignores what follows it. Empty text, a broken sequence and
// a character outside the code page all give nothing.
std::optional<uint8_t> cp437_of_text(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    char32_t c = 0;
    size_t extra = 0;
    // The lead byte holds the character's top bits and tells how many bytes follow. For C3 A9 it
    // leaves 3 with one byte to come; the loop makes that 3 << 6 | 0x29 = 0xE9, the letter é,
    // which the search below finds at byte 0x82.
    if (lead < 0x80) c = lead;
    else if ((lead & 0xE0) == 0xC0) { c = lead & 0x1F; extra = 1; }
    else if ((lead & 0xF0) == 0xE0) { c = lead & 0x0F; extra = 2; }
    else if ((lead & 0xF8) == 0xF0) { c = lead & 0x07; extra = 3; }
    else return std::nullopt;
    // Must come before the loop, which reads text[1] to text[extra] without looking at the length
    // again.
    if (text.size() < 1 + extra) return std::nullopt;
    for (size_t i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    // Printable ASCII has the same numbers in code page 437. Control characters and 0x7F go on to
    // the search, which covers the upper half of the page alone.
    if (c >= 0x20 && c < 0x7F) return uint8_t(c);
    for (int byte = 0x80; byte < 0x100; ++byte)
        if (machine::cp437_to_unicode(uint8_t(byte)) == c) return uint8_t(byte);
    return std::nullopt;
}

// The low byte of the code is the character, so a stroke with 0 there types nothing. Shift may be
// held, but Ctrl or Alt rules the stroke out even if its low byte is printable.
bool types_character(const machine::KeyStroke& stroke) {
    const uint8_t character = uint8_t(stroke.code & 0xFF);
    return character >= 0x20 && character < 0x7F && (stroke.held_flags & 0x0C) == 0;
}

}  // namespace window
