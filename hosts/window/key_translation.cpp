// key_translation.cpp: the table of host key positions and the PC keys behind them.
#include "hosts/window/key_translation.h"

#include <utility>

namespace window {
namespace {

using machine::Key;

// Letters and digits lie in runs in both orders; the rest key by key.
constexpr std::pair<SDL_Scancode, Key> positions[] = {
    {SDL_SCANCODE_MINUS, Key::Minus}, {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket}, {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon}, {SDL_SCANCODE_APOSTROPHE, Key::Quote},
    {SDL_SCANCODE_GRAVE, Key::Backquote}, {SDL_SCANCODE_BACKSLASH, Key::Backslash},
    {SDL_SCANCODE_NONUSBACKSLASH, Key::Backslash}, {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period}, {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_RETURN, Key::Enter}, {SDL_SCANCODE_ESCAPE, Key::Esc},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace}, {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_UP, Key::Up}, {SDL_SCANCODE_DOWN, Key::Down}, {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right}, {SDL_SCANCODE_HOME, Key::Home}, {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PgUp}, {SDL_SCANCODE_PAGEDOWN, Key::PgDn}, {SDL_SCANCODE_INSERT, Key::Ins},
    {SDL_SCANCODE_DELETE, Key::Del},
    {SDL_SCANCODE_F1, Key::F1}, {SDL_SCANCODE_F2, Key::F2}, {SDL_SCANCODE_F3, Key::F3}, {SDL_SCANCODE_F4, Key::F4},
    {SDL_SCANCODE_F5, Key::F5}, {SDL_SCANCODE_F6, Key::F6}, {SDL_SCANCODE_F7, Key::F7}, {SDL_SCANCODE_F8, Key::F8},
    {SDL_SCANCODE_F9, Key::F9}, {SDL_SCANCODE_F10, Key::F10}, {SDL_SCANCODE_F11, Key::F11},
    {SDL_SCANCODE_F12, Key::F12},
    {SDL_SCANCODE_KP_0, Key::Keypad0}, {SDL_SCANCODE_KP_1, Key::Keypad1}, {SDL_SCANCODE_KP_2, Key::Keypad2},
    {SDL_SCANCODE_KP_3, Key::Keypad3}, {SDL_SCANCODE_KP_4, Key::Keypad4}, {SDL_SCANCODE_KP_5, Key::Keypad5},
    {SDL_SCANCODE_KP_6, Key::Keypad6}, {SDL_SCANCODE_KP_7, Key::Keypad7}, {SDL_SCANCODE_KP_8, Key::Keypad8},
    {SDL_SCANCODE_KP_9, Key::Keypad9}, {SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod},
    {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus}, {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},
    {SDL_SCANCODE_KP_MULTIPLY, Key::KeypadStar}, {SDL_SCANCODE_KP_DIVIDE, Key::KeypadSlash},
    {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
};

}  // namespace

// Caps Lock and Num Lock are left out of the result, so toggling one changes no flag and
// KeyboardInput::update_shift_flags() sends nothing for it. Modifiers of 0 give 0, which
// focus_lost() uses to release every held flag.
uint8_t shift_flags_of(Uint16 sdl_modifiers) {
    uint8_t flags = 0;
    if (sdl_modifiers & KMOD_RSHIFT) flags |= machine::shift_flag::right_shift;
    if (sdl_modifiers & KMOD_LSHIFT) flags |= machine::shift_flag::left_shift;
    // KMOD_CTRL and KMOD_ALT each cover the left and the right key, so the sides merge here, while
    // the two Shift keys keep a flag each.
    if (sdl_modifiers & KMOD_CTRL) flags |= machine::shift_flag::ctrl;
    if (sdl_modifiers & KMOD_ALT) flags |= machine::shift_flag::alt;
    return flags;
}

std::optional<Key> key_at(SDL_Scancode scancode) {
    // The offset from A carries over, so C (2 past A) becomes Key::A + 2. This needs Key's letters
    // to stay consecutive and in alphabetical order.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return Key(int(Key::A) + (scancode - SDL_SCANCODE_A));
    // SDL counts 1 .. 9, 0 as the keyboard's row does.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
        return Key(int(Key::Digit1) + (scancode - SDL_SCANCODE_1));
    // Several host positions may share one PC key, as both backslash positions do, but a position
    // listed twice would only ever give its first entry.
    for (const auto& [position, key] : positions)
        if (position == scancode) return key;
    return std::nullopt;
}

std::optional<machine::KeyStroke> stroke_of(SDL_Scancode scancode, Uint16 sdl_modifiers) {
    const auto key = key_at(scancode);
    if (!key) return std::nullopt;
    // The locks travel apart from the shift flags, because shift_flags_of() drops them and the
    // keymap takes them as a separate argument.
    const machine::Locks locks{(sdl_modifiers & KMOD_CAPS) != 0, (sdl_modifiers & KMOD_NUM) != 0};
    return machine::stroke_of(*key, shift_flags_of(sdl_modifiers), locks);
}

// KeyboardInput::key_down() holds back a stroke that passes this test until its text comes or the
// wait runs out; other strokes go out at once, unless AltGr makes a character of them.
bool types_character(const machine::KeyStroke& stroke) {
    const uint8_t character = uint8_t(stroke.code & 0xFF);
    // The low byte of the code is the character: 0x1E61 gives 0x61, 'a', and passes, while Enter's
    // 0x0D falls below 0x20. Ctrl or Alt held rules a stroke out even when its low byte is
    // printable.
    return character >= 0x20 && character < 0x7F &&
           (stroke.held_flags & (machine::shift_flag::ctrl | machine::shift_flag::alt)) == 0;
}

}  // namespace window
