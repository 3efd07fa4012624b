// machine_time.h: the machine's clock, counted in input cycles of the 8253 timer
// (1193180 Hz). Integer time keeps tick boundaries and tone pitches exact.
#pragma once

#include <cstdint>

#include "pc/ports.h"

namespace machine {

using MachineTime = uint64_t;  // PIT input cycles since power-on

constexpr uint64_t pit_hz = pc::pit_input_hz;
constexpr uint64_t cycles_per_tick = 65536;  // channel 0 with divisor 0: 18.2065 Hz

constexpr uint64_t milliseconds(MachineTime t) { return t * 1000 / pit_hz; }
constexpr MachineTime from_microseconds(uint64_t us) { return us * pit_hz / 1000000; }
constexpr uint64_t microseconds(MachineTime t) { return t * 1000000 / pit_hz; }
constexpr MachineTime tick_time(uint64_t tick) { return tick * cycles_per_tick; }

}  // namespace machine
