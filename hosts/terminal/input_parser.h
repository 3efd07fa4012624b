// input_parser.h: the bytes a terminal sends, split into keys (already BIOS codes),
// mouse reports and the terminal's answers to the host's questions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "machine/input_event.h"

namespace terminal {

// Ctrl+C: the player wants to stop (the program asks first).
struct Interrupt {};
// Ctrl+Z: the player wants the shell back for a while.
struct Suspend {};

// An SGR mouse report: the buttons held after it (bit 0 left, 1 right, 2 middle) at a
// 0-based cell or, in pixel reporting, pixel position.
struct MouseReport {
    int x = 0;
    int y = 0;
    uint8_t buttons = 0;
};

// Answers to the start-up questions.
struct DeviceAttributes {  // DA1: the fence that ends the questions
    bool sixel = false;
};
struct KittyGraphicsAnswer {
    bool ok = false;
};
struct KittyKeyboardAnswer {
    int flags = 0;
};
struct CellPixels {  // CSI 16 t
    int width = 0;
    int height = 0;
};
struct SixelRegisters {  // XTSMGRAPHICS colour registers
    int count = 0;
};
struct CapabilityAnswer {  // XTGETTCAP: a terminfo capability by name, as the terminal knows it
    std::string name;
    std::string value;
    bool known = false;
};
struct PaletteAnswer {  // OSC 4: one colour of the terminal's palette
    int index = 0;
    uint32_t rgb = 0;
};
struct ModeAnswer {  // DECRQM: whether a private mode is known (1 set, 2 reset, 0 unknown)
    int mode = 0;
    int state = 0;
};

using TerminalInput =
    std::variant<machine::KeyStroke, Interrupt, Suspend, MouseReport, ModeAnswer, DeviceAttributes, KittyGraphicsAnswer,
                 KittyKeyboardAnswer, CellPixels, SixelRegisters, CapabilityAnswer, PaletteAnswer>;

// Decodes in one pass over what arrives: every sequence has a longest length (a
// string's body beyond it is read and dropped), so a flood costs what it is long and
// keeps no more than that.
class InputParser {
public:
    // Adds bytes read from the terminal; complete inputs go to `out`. A lone Esc (or
    // an unfinished sequence) waits for more bytes or for flush().
    void feed(std::string_view bytes, std::vector<TerminalInput>& out);
    // No more bytes came in time: what is waiting is taken as typed (a lone Esc is Esc),
    // and a string the terminal never ended is dropped. Until then, control keys and
    // key sequences that come inside a string count as typed, and the rest is its body.
    void flush(std::vector<TerminalInput>& out);
    bool waiting() const { return !pending_.empty() || string_.has_value(); }
    // What the decoder keeps between reads, in bytes.
    size_t held_bytes() const { return pending_.size() + (string_ ? string_->body.size() : 0); }

    static constexpr size_t longest_csi = 64;
    static constexpr size_t longest_string = 4096;

private:
    // An APC, DCS or OSC string being read: its kind ('_', 'P', ']') and body so far.
    struct String {
        char kind = 0;
        std::string body;
    };

    // Parses one input at the start of `s`; returns the bytes used, 0 when the input
    // is not complete yet.
    size_t parse_one(std::string_view s, std::vector<TerminalInput>& out, bool final);
    // Reads on in the string being read; returns the bytes used (0 when an Esc at the
    // end waits to show whether it ends the string).
    size_t continue_string(std::string_view s, std::vector<TerminalInput>& out);
    void finish_string(std::vector<TerminalInput>& out);

    std::string pending_;
    std::optional<String> string_;
    uint8_t mouse_buttons_ = 0;
};

}  // namespace terminal
