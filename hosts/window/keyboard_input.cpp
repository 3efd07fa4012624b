// keyboard_input.cpp: keys, their text and the shift flags, in the program's terms.
#include "hosts/window/keyboard_input.h"

#include "hosts/window/key_translation.h"
#include "machine/cp437.h"
#include "machine/keymap.h"

namespace window {
namespace {

// How long a key that types a character waits for the host's text of it.
constexpr auto text_wait = std::chrono::milliseconds(20);
// A text arriving this soon after its key was sent without it is dropped.
constexpr auto late_text_wait = std::chrono::milliseconds(500);

}  // namespace

void KeyboardInput::before(const SDL_Event& event) {
    const bool next_input = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP ||
                            event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
    if (pending_key_ && next_input) send_pending_key();
}

std::optional<KeyboardInput::Clock::time_point> KeyboardInput::next_deadline() const {
    if (pending_key_) return pending_key_until_;
    return std::nullopt;
}

void KeyboardInput::on_deadlines(Clock::time_point now) {
    if (pending_key_ && now >= pending_key_until_) {
        send_pending_key();
        late_text_until_ = now + late_text_wait;
    }
}

void KeyboardInput::update_shift_flags(Uint16 modifiers) {
    const uint8_t flags = shift_flags_of(modifiers);
    if (flags == shift_flags_) return;
    shift_flags_ = flags;
    host_.push_input(machine::ShiftFlags{flags});
}

std::optional<Hotkey> KeyboardInput::key_down(const SDL_KeyboardEvent& key) {
    late_text_until_.reset();
    const Uint16 modifiers = key.keysym.mod;
    update_shift_flags(modifiers);
    const SDL_Scancode scancode = key.keysym.scancode;
    if (const auto hotkey = hotkey_of(scancode, modifiers)) {
        if (!key.repeat) return hotkey;
        return std::nullopt;
    }
    if (host_.paused()) return std::nullopt;  // a paused game takes no keys
    if (scancode == SDL_SCANCODE_PAUSE && (modifiers & KMOD_CTRL)) {
        // Ctrl+Break, as on a PC's keyboard: the program asks whether to quit.
        if (!key.repeat) host_.push_input(machine::CtrlBreak{});
        return std::nullopt;
    }
    const auto stroke = stroke_of(scancode, modifiers);
    if (!stroke) return std::nullopt;
    // Right Alt is AltGr on many layouts: if the key then types a character it is
    // that character, not an Alt combination; without text it stays Alt.
    const auto without_alt_gr = stroke_of(scancode, Uint16(modifiers & ~(KMOD_RALT | KMOD_MODE)));
    const bool alt_gr = (modifiers & (KMOD_RALT | KMOD_MODE)) && !(modifiers & KMOD_LALT) && without_alt_gr &&
                        types_character(*without_alt_gr);
    if (types_character(*stroke) || alt_gr) {
        // The host layout may type something else on this key: wait for its text.
        pending_key_ = stroke;
        pending_text_key_ = alt_gr ? without_alt_gr : stroke;
        pending_key_until_ = Clock::now() + text_wait;
        return std::nullopt;
    }
    host_.push_input(*stroke);
    // An Alt or Ctrl combination went in whole; the host may still send the letter's
    // text after it, which must not arrive as a second key.
    if (modifiers & (KMOD_ALT | KMOD_CTRL)) late_text_until_ = Clock::now() + text_wait;
    return std::nullopt;
}

void KeyboardInput::text_input(const SDL_TextInputEvent& text) {
    if (host_.paused()) return;
    const auto character = machine::cp437_of_utf8(text.text);
    if (pending_key_) {
        machine::KeyStroke stroke = *pending_key_;
        if (character) {
            stroke = *pending_text_key_;
            stroke.code = uint16_t((stroke.code & 0xFF00) | *character);
        }
        pending_key_.reset();
        host_.push_input(stroke);
        return;
    }
    if (!character) return;
    // The text of a key that was already sent without it: the key went in once.
    if (late_text_until_ && Clock::now() < *late_text_until_) {
        late_text_until_.reset();
        return;
    }
    // Text without a key of its own (a composed character): the US key that types it
    // gives the scan code when there is one.
    host_.push_input(machine::stroke_of_character(*character, shift_flags_));
}

void KeyboardInput::send_pending_key() {
    if (!pending_key_) return;
    host_.push_input(*pending_key_);
    pending_key_.reset();
}

}  // namespace window
