// input_parser.h: the bytes a terminal sends, split into keys (already BIOS codes),
// mouse reports and the terminal's answers to the host's questions.
#pragma once

#include <cstdint>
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
struct ModeAnswer {  // DECRQM: whether a private mode is known (1 set, 2 reset, 0 unknown)
    int mode = 0;
    int state = 0;
};

using TerminalInput =
    std::variant<machine::KeyStroke, Interrupt, Suspend, MouseReport, ModeAnswer, DeviceAttributes, KittyGraphicsAnswer, KittyKeyboardAnswer, CellPixels, SixelRegisters>;

class InputParser {
public:
    // Adds bytes read from the terminal; complete inputs go to `out`. A lone Esc (or
    // an unfinished sequence) waits for more bytes or for flush().
    void feed(std::string_view bytes, std::vector<TerminalInput>& out);
    // No more bytes came in time: what is waiting is taken as typed (a lone Esc is Esc).
    void flush(std::vector<TerminalInput>& out);
    bool waiting() const { return !pending_.empty(); }

private:
    // Parses one input at the start of pending_; returns the bytes used, 0 when the
    // input is not complete yet.
    size_t parse_one(std::vector<TerminalInput>& out, bool final);

    std::string pending_;
    uint8_t mouse_buttons_ = 0;
};

}  // namespace terminal
