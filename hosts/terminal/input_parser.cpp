// input_parser.cpp: xterm, rxvt, Linux console and kitty key sequences, SGR mouse
// reports and the answers to the host's start-up questions.
#include "hosts/terminal/input_parser.h"

#include <array>
#include <charconv>
#include <optional>

#include "machine/cp437.h"
#include "machine/keymap.h"

namespace terminal {
namespace {

// Splits a terminal's byte stream into key strokes, mouse reports, stop and suspend requests and
// answers to queries. feed() appends bytes to pending_ and has parse_one() take one input at a
// time off the front until it returns 0, which means more bytes are needed. CSI sequences go on to
// csi(), which picks mouse_report(), kitty_key(), an answer or a key name by prefix and final
// letter. Names become strokes in named() and characters in character_key(). Apart from pending_,
// the only state is the set of held mouse buttons.
constexpr char esc = '\x1B';
constexpr uint8_t bios_shift = 0x02, bios_ctrl = 0x04, bios_alt = 0x08;

// The modifier parameter of xterm and kitty sequences: 1 + bits.
struct Modifiers {
    uint8_t flags = 0;  // BIOS shift flags
    bool caps_lock = false;
    bool num_lock = false;
};

// The parameter is 1 plus a set of bits, so 1, or the 0 of an empty field, means no modifiers.
// Example: 6 gives bits 5 = 1 + 4, which is Shift and Ctrl.
Modifiers modifiers_of(int parameter) {
    Modifiers m;
    if (parameter < 2) return m;
    const int bits = parameter - 1;
    if (bits & 1) m.flags |= bios_shift;
    if (bits & (2 | 8 | 32)) m.flags |= bios_alt;  // Alt, Super and Meta all mean Alt here
    if (bits & 4) m.flags |= bios_ctrl;
    m.caps_lock = (bits & 64) != 0;
    m.num_lock = (bits & 128) != 0;
    return m;
}

// The numbers of a parameter string; a field that is not a plain decimal number of at
// most seven digits (a sign, a letter, an overflow) counts as -1, an empty one as 0.
std::vector<int> numbers_of(std::string_view text, char separator = ';') {
    std::vector<int> out;
    while (true) {
        const auto end = text.find(separator);
        const auto part = text.substr(0, end);
        // Sub-parameters (kitty's "code:shifted") count by their first field.
        const auto field = part.substr(0, part.find(':'));
        int value = 0;
        if (field.size() > 7) value = -1;
        for (char c : field) value = (value < 0 || c < '0' || c > '9') ? -1 : value * 10 + (c - '0');
        out.push_back(value);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

using machine::Key;

std::optional<machine::KeyStroke> stroke(std::optional<Key> key, uint8_t flags, machine::Locks locks = {}) {
    if (!key) return std::nullopt;
    return machine::stroke_of(*key, flags, locks);
}

// A typed ASCII character, with the modifiers the terminal reported besides it.
std::optional<machine::KeyStroke> character_key(char c, uint8_t flags, bool caps_lock = false) {
    bool needs_shift = false;
    const auto key = machine::key_typing(c, needs_shift);
    if (!key) return std::nullopt;
    if (needs_shift) flags |= bios_shift;
    return machine::stroke_of(*key, flags, {caps_lock, false});
}

// kitty's private-use codes for the keypad, from 57399 on.
constexpr std::array<Key, 16> kitty_keypad = {
    Key::Keypad0, Key::Keypad1, Key::Keypad2, Key::Keypad3, Key::Keypad4, Key::Keypad5,
    Key::Keypad6, Key::Keypad7, Key::Keypad8, Key::Keypad9, Key::KeypadPeriod, Key::KeypadSlash,
    Key::KeypadStar, Key::KeypadMinus, Key::KeypadPlus, Key::KeypadEnter,
};
constexpr int kitty_keypad_first = 57399;
// kitty's keypad cursor keys, from 57417 on.
constexpr std::array<Key, 10> kitty_keypad_moves = {Key::Left, Key::Right, Key::Up,  Key::Down, Key::PgUp,
                                                    Key::PgDn, Key::Home,  Key::End, Key::Ins,  Key::Del};
constexpr int kitty_keypad_moves_first = 57417;

// CSI n ~ (xterm, rxvt, the Linux console).
std::optional<Key> tilde_key(int n) {
    switch (n) {
        case 1: case 7: return Key::Home;
        case 2: return Key::Ins;
        case 3: return Key::Del;
        case 4: case 8: return Key::End;
        case 5: return Key::PgUp;
        case 6: return Key::PgDn;
        case 11: return Key::F1;
        case 12: return Key::F2;
        case 13: return Key::F3;
        case 14: return Key::F4;
        case 15: return Key::F5;
        case 17: return Key::F6;
        case 18: return Key::F7;
        case 19: return Key::F8;
        case 20: return Key::F9;
        case 21: return Key::F10;
        case 23: return Key::F11;
        case 24: return Key::F12;
        default: return std::nullopt;
    }
}

// The final letter of CSI and SS3 cursor and function keys; E is the keypad's middle
// key with NumLock off.
std::optional<Key> letter_key(char f) {
    switch (f) {
        case 'A': return Key::Up;
        case 'B': return Key::Down;
        case 'C': return Key::Right;
        case 'D': return Key::Left;
        case 'H': return Key::Home;
        case 'F': return Key::End;
        case 'E': return Key::Keypad5;
        case 'P': return Key::F1;
        case 'Q': return Key::F2;
        case 'R': return Key::F3;
        case 'S': return Key::F4;
        default: return std::nullopt;
    }
}

// SS3 keypad keys in application keypad mode.
std::optional<Key> ss3_keypad(char f) {
    if (f >= 'p' && f <= 'y') return Key(int(Key::Keypad0) + (f - 'p'));
    switch (f) {
        case 'M': return Key::KeypadEnter;
        case 'k': return Key::KeypadPlus;
        case 'm': return Key::KeypadMinus;
        case 'j': return Key::KeypadStar;
        case 'o': return Key::KeypadSlash;
        case 'n': return Key::KeypadPeriod;
        default: return std::nullopt;
    }
}

void push(std::vector<TerminalInput>& out, std::optional<machine::KeyStroke> stroke) {
    if (stroke) out.emplace_back(*stroke);
}

// A control byte as Ctrl and the key that makes it.
std::optional<machine::KeyStroke> control_key(uint8_t b, uint8_t extra_flags) {
    switch (b) {
        case 0x0D: return stroke(Key::Enter, extra_flags);
        case 0x0A: return stroke(Key::Enter, uint8_t(extra_flags | bios_ctrl));
        case 0x09: return stroke(Key::Tab, extra_flags);
        case 0x7F: case 0x08: return stroke(Key::Backspace, extra_flags);
        case 0x1B: return stroke(Key::Esc, extra_flags);
        case 0x00: return stroke(Key::Space, uint8_t(extra_flags | bios_ctrl));
        default: break;
    }
    if (b >= 0x01 && b <= 0x1A) return character_key(char('a' + b - 1), uint8_t(extra_flags | bios_ctrl));
    constexpr std::string_view rest = "\\]^_";
    if (b >= 0x1C && b <= 0x1F) return character_key(rest[b - 0x1C], uint8_t(extra_flags | bios_ctrl));
    return std::nullopt;
}

void kitty_key(const std::vector<int>& p, std::vector<TerminalInput>& out) {
    const int code = p.empty() ? 0 : p[0];
    const Modifiers m = modifiers_of(p.size() > 1 ? p[1] : 1);
    if (code >= kitty_keypad_first && code < kitty_keypad_first + int(kitty_keypad.size())) {
        const Key key = kitty_keypad[size_t(code - kitty_keypad_first)];
        // The decimal key has a code apart from its Del (57426), whatever the lock says.
        push(out, stroke(key, m.flags, {false, m.num_lock || key == Key::KeypadPeriod}));
        return;
    }
    if (code >= kitty_keypad_moves_first && code < kitty_keypad_moves_first + int(kitty_keypad_moves.size())) {
        push(out, stroke(kitty_keypad_moves[size_t(code - kitty_keypad_moves_first)], m.flags));
        return;
    }
    if (code == 'c' && m.flags == bios_ctrl) {
        out.emplace_back(Interrupt{});
        return;
    }
    if (code == 'z' && m.flags == bios_ctrl) {
        out.emplace_back(Suspend{});
        return;
    }
    switch (code) {
        case 27: push(out, stroke(Key::Esc, m.flags)); return;
        case 13: push(out, stroke(Key::Enter, m.flags)); return;
        case 9: push(out, stroke(Key::Tab, m.flags)); return;
        case 127: push(out, stroke(Key::Backspace, m.flags)); return;
        default: break;
    }
    if (code >= 0x20 && code < 0x7F) {
        push(out, character_key(char(code), m.flags, m.caps_lock));
        return;
    }
    if (const auto byte = machine::cp437_of(char32_t(code)); byte && code >= 0x80)
        out.emplace_back(machine::KeyStroke{*byte, m.flags});
}

void mouse_report(std::string_view params, char final, uint8_t& buttons, std::vector<TerminalInput>& out) {
    const auto p = numbers_of(params);
    // Cells and pixels count from 1; anything else is no report of a pointer.
    constexpr int largest = 1 << 16;
    if (p.size() < 3 || p[0] < 0 || p[1] < 1 || p[2] < 1 || p[1] > largest || p[2] > largest) return;
    const int code = p[0];
    if (code & 64) return;  // the wheel has no meaning here
    static constexpr uint8_t bit_of[4] = {0x01, 0x04, 0x02, 0};
    const uint8_t bit = bit_of[code & 3];
    if (!(code & 32)) {
        if (final == 'M') buttons |= bit;
        else buttons &= uint8_t(~bit);
    }
    out.emplace_back(MouseReport{p[1] - 1, p[2] - 1, buttons});
}

void csi(std::string_view body, char final, uint8_t& buttons, std::vector<TerminalInput>& out) {
    const char prefix = !body.empty() && (body[0] == '<' || body[0] == '?' || body[0] == '>' || body[0] == '=') ? body[0] : 0;
    std::string_view params = prefix ? body.substr(1) : body;
    // Intermediate bytes ("$" of "$y") belong to the final byte, not to the numbers.
    while (!params.empty() && params.back() >= 0x20 && params.back() <= 0x2F) params.remove_suffix(1);
    if (prefix == '<') {
        if (final == 'M' || final == 'm') mouse_report(params, final, buttons, out);
        return;
    }
    const auto p = numbers_of(params);
    if (prefix == '?') {
        if (final == 'c') {
            bool sixel = false;
            for (size_t i = 1; i < p.size(); ++i) sixel = sixel || p[i] == 4;
            out.emplace_back(DeviceAttributes{sixel});
        } else if (final == 'u') {
            out.emplace_back(KittyKeyboardAnswer{p[0]});
        } else if (final == 'S' && p.size() >= 3 && p[0] == 1 && p[1] == 0) {
            out.emplace_back(SixelRegisters{p[2]});
        } else if (final == 'y' && p.size() >= 2) {
            out.emplace_back(ModeAnswer{p[0], p[1]});
        }
        return;
    }
    if (prefix) return;
    const int modifier = p.size() > 1 ? p[1] : 1;
    switch (final) {
        case '~': push(out, stroke(tilde_key(p[0]), modifiers_of(modifier).flags)); return;
        case 'u': kitty_key(p, out); return;
        case 'Z': push(out, stroke(Key::Tab, bios_shift)); return;
        case 't':
            if (p.size() >= 3 && p[0] == 6) out.emplace_back(CellPixels{p[2], p[1]});
            return;
        default: break;
    }
    if (const auto key = letter_key(final)) {
        // A cursor position report also ends in R; only "CSI R" and "CSI 1;m R" are F3.
        if (final == 'R' && p[0] > 1) return;
        push(out, stroke(key, modifiers_of(modifier).flags));
    }
}

// "rgb:RRRR/GGGG/BBBB" (one to four hex digits a channel) as 0xRRGGBB.
std::optional<uint32_t> rgb_of(std::string_view text) {
    if (!text.starts_with("rgb:")) return std::nullopt;
    text.remove_prefix(4);
    uint32_t rgb = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const auto end = text.find('/');
        if ((channel < 2) == (end == std::string_view::npos)) return std::nullopt;
        const auto digits = text.substr(0, end);
        unsigned value = 0;
        const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (error != std::errc() || rest != digits.data() + digits.size() || digits.empty() || digits.size() > 4)
            return std::nullopt;
        const unsigned top = (1u << (4 * digits.size())) - 1;
        rgb = rgb << 8 | (value * 255 + top / 2) / top;
        text.remove_prefix(channel < 2 ? end + 1 : text.size());
    }
    return rgb;
}

// Hex pairs as the bytes they stand for (XTGETTCAP names and values).
std::optional<std::string> unhex(std::string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned byte = 0;
        const auto [rest, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, byte, 16);
        if (error != std::errc() || rest != hex.data() + i + 2) return std::nullopt;
        out += char(byte);
    }
    return out;
}

// The answers that come as strings: kitty's graphics answer (APC G), XTGETTCAP
// (DCS 1 + r name = value, or DCS 0 + r for a name the terminal does not know), a
// palette colour (OSC 4 ; index ; rgb:...).
void string_answer(char kind, std::string_view body, std::vector<TerminalInput>& out) {
    if (kind == '_' && body.starts_with('G')) {
        out.emplace_back(KittyGraphicsAnswer{body.find(";OK") != std::string_view::npos});
    } else if (kind == 'P' && body.size() >= 3 && body.substr(1, 2) == "+r") {
        const auto pair = body.substr(3);
        const auto equals = pair.find('=');
        const auto name = unhex(pair.substr(0, equals));
        const auto value = equals == std::string_view::npos ? std::optional<std::string>("") : unhex(pair.substr(equals + 1));
        if (name && value) out.emplace_back(CapabilityAnswer{*name, *value, body[0] == '1'});
    } else if (kind == ']' && body.starts_with("4;")) {
        const auto fields = body.substr(2);
        const auto semicolon = fields.find(';');
        if (semicolon == std::string_view::npos) return;
        const auto index = numbers_of(fields.substr(0, semicolon));
        const auto rgb = rgb_of(fields.substr(semicolon + 1));
        if (index[0] >= 0 && index[0] < 256 && rgb) out.emplace_back(PaletteAnswer{index[0], *rgb});
    }
}

// The length of a complete UTF-8 sequence starting with `lead`, 0 for a stray byte.
size_t utf8_length(uint8_t lead) {
    // The number of leading one bits gives the length: 0xC3 starts two bytes, 0xE2 three.
    // Continuation bytes such as 0x80 match none of the tests.
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

void InputParser::feed(std::string_view bytes, std::vector<TerminalInput>& out) {
    pending_.append(bytes);
    size_t at = 0;
    while (at < pending_.size()) {
        const std::string_view rest = std::string_view(pending_).substr(at);
        if (string_) {
            const size_t used = continue_string(rest, out);
            if (used == 0 && string_) break;  // an Esc at the end waits
            at += used;
            continue;
        }
        const size_t used = parse_one(rest, out, false);
        if (used == 0) break;
        at += used;
    }
    // Consumed once per read, so that many inputs in one read cost what they are long.
    pending_.erase(0, at);
}

void InputParser::flush(std::vector<TerminalInput>& out) {
    if (string_) {
        // A string the terminal never ended is dropped, and with it a last Esc that may
        // have begun its terminator; what follows is typed again.
        string_.reset();
        if (pending_ == "\x1B") pending_.clear();
    }
    size_t at = 0;
    while (at < pending_.size()) at += parse_one(std::string_view(pending_).substr(at), out, true);
    pending_.clear();
}

size_t InputParser::continue_string(std::string_view s, std::vector<TerminalInput>& out) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b = uint8_t(s[i]);
        if (b == 0x07) {
            finish_string(out);
            return i + 1;
        }
        if (b == uint8_t(esc) && i + 1 < s.size() && s[i + 1] == '\\') {
            finish_string(out);
            return i + 2;
        }
        if (b == uint8_t(esc) || b < 0x20 || b == 0x7F) {
            // No answer holds a control character or another sequence: the player typed
            // it while the string came in, and it counts. The string goes on, so that
            // nothing more of it is ever typed (another string sequence begins anew).
            const size_t used = parse_one(s.substr(i), out, false);
            return used == 0 ? i : i + used;  // an unfinished key waits for its rest
        }
        if (string_->body.size() < longest_string) string_->body += char(b);
    }
    return s.size();
}

void InputParser::finish_string(std::vector<TerminalInput>& out) {
    const String string = std::move(*string_);
    string_.reset();
    string_answer(string.kind, string.body, out);
}

size_t InputParser::parse_one(std::string_view s, std::vector<TerminalInput>& out, bool final) {
    const auto b = uint8_t(s[0]);
    if (b == uint8_t(esc)) {
        if (s.size() == 1) {
            if (!final) return 0;
            push(out, stroke(Key::Esc, 0));
            return 1;
        }
        const char kind = s[1];
        if (kind == '[') {
            // Linux console F1-F5: ESC [ [ A .. E.
            if (s.size() >= 3 && s[2] == '[') {
                if (s.size() < 4) return final ? 1 : 0;
                if (s[3] >= 'A' && s[3] <= 'E') push(out, stroke(Key(int(Key::F1) + (s[3] - 'A')), 0));
                return 4;
            }
            // An old-style mouse report (ESC [ M and three raw bytes) from a terminal
            // that ignored the request for SGR reports: its bytes are no keys.
            if (s.size() >= 3 && s[2] == 'M') {
                if (s.size() < 6) return final ? s.size() : 0;
                return 6;
            }
            const size_t limit = std::min(s.size(), longest_csi);
            for (size_t i = 2; i < limit; ++i) {
                const auto c = uint8_t(s[i]);
                if (c >= 0x40 && c <= 0x7E) {
                    csi(s.substr(2, i - 2), char(c), mouse_buttons_, out);
                    return i + 1;
                }
                if (c < 0x20 || c > 0x7E) break;  // not a sequence after all
            }
            if (!final && s.size() < longest_csi && s.find_first_of("\x1B\r\n", 2) == std::string_view::npos) return 0;
            push(out, stroke(Key::Esc, 0));
            return 1;
        }
        if (kind == 'O') {
            if (s.size() < 3) {
                if (!final) return 0;
                push(out, character_key('O', bios_alt));
                return 2;
            }
            // Application keypad mode: the keypad's own keys, as with NumLock on.
            if (const auto keypad = ss3_keypad(s[2])) push(out, stroke(keypad, 0, {false, true}));
            else push(out, stroke(letter_key(s[2]), 0));
            return 3;
        }
        if (kind == '_' || kind == 'P' || kind == ']') {
            // A string up to ST (ESC \) or BEL: an answer, or ignored. Its body is read
            // as it comes and kept only up to a limit.
            string_ = String{kind, {}};
            return 2;
        }
        // ESC and a key: that key with Alt.
        const auto next = uint8_t(kind);
        if (next >= 0x20 && next < 0x7F) push(out, character_key(char(next), bios_alt));
        else if (next == uint8_t(esc)) {
            push(out, stroke(Key::Esc, 0));
            return 1;
        } else push(out, control_key(next, bios_alt));
        return 2;
    }
    if (b == 0x03) {
        out.emplace_back(Interrupt{});
        return 1;
    }
    if (b == 0x1A) {
        out.emplace_back(Suspend{});
        return 1;
    }
    if (b < 0x20 || b == 0x7F) {
        push(out, control_key(b, 0));
        return 1;
    }
    if (b < 0x80) {
        push(out, character_key(char(b), 0));
        return 1;
    }
    const size_t length = utf8_length(b);
    if (length == 0) return 1;
    if (s.size() < length) return final ? s.size() : 0;
    char32_t c = b & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = uint8_t(s[i]);
        if ((next & 0xC0) != 0x80) return i;
        c = (c << 6) | (next & 0x3F);
    }
    if (const auto byte = machine::cp437_of(c)) out.emplace_back(machine::KeyStroke{*byte, 0});
    return length;
}

}  // namespace terminal
