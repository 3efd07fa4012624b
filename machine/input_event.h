// input_event.h: what a host tells the machine about the player's hands, already
// normalised to PC terms (BIOS key codes, shift flags, mouse buttons).
#pragma once

#include <cstdint>
#include <variant>

namespace machine {

// One keystroke as the BIOS keyboard handler would store it. `held_flags` are the
// shift flags held while the key goes in; a scripted key keeps them held until the
// program has read it.
struct KeyStroke {
    uint16_t code = 0;  // scan code << 8 | character
    uint8_t held_flags = 0;
};

// The live state of Shift, Ctrl and Alt on a real keyboard (window host).
struct ShiftFlags {
    uint8_t flags = 0;
};

// Pointer position as a fraction of the displayed screen, 0 .. 65535 in each axis.
struct PointerAt {
    uint16_t x_fraction = 0;
    uint16_t y_fraction = 0;
};

// Pointer position straight in the driver's coordinates (scripts).
struct PointerAtDriver {
    uint16_t x = 0;
    uint16_t y = 0;
};

struct Buttons {
    uint8_t mask = 0;  // bit 0 left, bit 1 right, bit 2 middle
};

// The player closed the window: the program should end as if asked to quit.
struct CloseRequest {};

// Ctrl+Break: the BIOS calls interrupt 1Bh, where a program that wants to be asked
// before it stops keeps a routine of its own (the terminal's Ctrl+C sends it).
struct CtrlBreak {};

using InputEvent = std::variant<KeyStroke, ShiftFlags, PointerAt, PointerAtDriver, Buttons, CloseRequest, CtrlBreak>;

}  // namespace machine
