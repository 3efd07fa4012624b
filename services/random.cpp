// random.cpp: the shared linear congruential generator.
#include "services/random.h"

#include "pc/clock.h"
#include "services/services_state.h"

namespace services {

// Advances one shared 32-bit state on every draw, so a given seed repeats the same sequence only
// while all callers draw in the same order.
void seed_random(uint16_t seed) { state.random_state = seed; }

void seed_random_from_clock() { seed_random(uint16_t(pc::milliseconds_since_start())); }

uint16_t rand15() {
    state.random_state = state.random_state * 214013u + 2531011u;
    return uint16_t((state.random_state >> 16) & 0x7FFF);
}

uint16_t random_below(uint16_t limit) {
    if (limit <= 1) return 0;
    // For limit 6 the mask grows 1, 3, 7, and draws of 6 or 7 are repeated.
    uint16_t mask = 1;
    while (mask < limit - 1) mask = uint16_t((mask << 1) | 1);
    for (;;) {
        const uint16_t value = rand15() & mask;
        if (value < limit) return value;
    }
}

}  // namespace services
