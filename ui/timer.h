// timer.h: the timer tick counter, tick waits, and the interrupt hooks the program
// installs (the tick counter on 1Ch, the critical-error handler on 24h).
#pragma once

#include <cstdint>

namespace ui {

void wait_next_tick();       // until the BIOS tick count changes once
void wait_ticks(int ticks);  // that many changes

// The BIOS tick count (0040:006Ch), and the ticks since an earlier reading of it,
// across midnight.
uint32_t bios_tick_count();
uint32_t bios_ticks_since(uint32_t start);

void install_tick_counter(uint16_t& counter);
void remove_tick_counter();
void install_critical_error_handler(uint16_t& flag);

}  // namespace ui
