// interrupts.h: the interrupt vector table and the program's own interrupt routines.
#pragma once

#include <cstdint>

#include "pc/far_ptr.h"

namespace pc {

// What a routine sees and answers; the critical-error handler answers in `al`
// (0 = ignore the error), the others leave it alone.
struct InterruptFrame {
    uint8_t al = 0;
};

using InterruptRoutine = void (*)(InterruptFrame& frame);

namespace vector {
constexpr uint8_t ctrl_break = 0x1B;  // called by the BIOS when Ctrl+Break is pressed
constexpr uint8_t user_timer_tick = 0x1C;
constexpr uint8_t critical_error = 0x24;
constexpr uint8_t mouse_driver = 0x33;
}  // namespace vector

// The address at which a routine of the program lives, so that it can be put in the
// vector table and compared like any other far pointer. The same routine always gets
// the same address.
FarPtr routine_address(InterruptRoutine routine);

FarPtr get_vector(uint8_t number);                // DOS 35h
void set_vector(uint8_t number, FarPtr routine);  // DOS 25h

// PUSHF / CALL FAR to a handler taken from the vector table (chaining to the
// previous owner of a vector). Calling a BIOS default handler does nothing.
void call_far(FarPtr routine, InterruptFrame& frame);

}  // namespace pc
