// random.h: the one random-number generator all games share.
#pragma once

#include <cstdint>

namespace services {

// state = state * 214013 + 2531011 (mod 2^32); a draw returns (state >> 16) & 7FFFh.
void seed_random(uint16_t seed);
// Seeds with the low 16 bits of the milliseconds since the program started.
void seed_random_from_clock();
uint16_t rand15();
// A value 0 .. limit - 1 by masking with the smallest covering power of two minus one
// and drawing again until it falls in range.
uint16_t random_below(uint16_t limit);

}  // namespace services
