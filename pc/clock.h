// clock.h: time as the program knows it, all of it supplied by the machine.
#pragma once

#include <cstdint>

namespace pc {

// Milliseconds since the program started, on the machine's clock (virtual in the
// headless host), the program's only source of random seeds.
uint32_t milliseconds_since_start();

}  // namespace pc
