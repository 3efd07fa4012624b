// timer.cpp: the tick counter and critical-error routines, and tick waits.
#include "ui/timer.h"

#include "pc/cpu.h"
#include "pc/interrupts.h"
#include "pc/memory.h"
#include "ui/ui_state.h"

namespace ui {

namespace {
constexpr uint32_t ticks_per_day = 0x1800B0;  // where the BIOS count starts again at midnight

void count_tick(pc::InterruptFrame& frame) {
    if (state.counted) ++*state.counted;
    pc::call_far(state.previous_tick_vector, frame);
}

// DOS calls this instead of asking "Abort, Retry, Ignore": note it and carry on.
void note_critical_error(pc::InterruptFrame& frame) {
    if (state.error_flag) *state.error_flag = 1;
    frame.al = 0;
}

}  // namespace

uint32_t bios_tick_count() {
    return uint32_t(pc::peek16(pc::bda::tick_count)) | uint32_t(pc::peek16(pc::bda::tick_count + 2)) << 16;
}

uint32_t bios_ticks_since(uint32_t start) {
    const uint32_t now = bios_tick_count();
    return now >= start ? now - start : ticks_per_day - start + now;
}

void wait_next_tick() {
    const uint16_t start = pc::peek16(pc::bda::tick_count);
    while (pc::peek16(pc::bda::tick_count) == start) pc::halt();
}

void wait_ticks(int ticks) {
    for (int i = 0; i < ticks; ++i) wait_next_tick();
}

void install_tick_counter(uint16_t& counter) {
    state.counted = &counter;
    state.previous_tick_vector = pc::get_vector(pc::vector::user_timer_tick);
    state.tick_vector_remembered = true;
    pc::set_vector(pc::vector::user_timer_tick, pc::routine_address(count_tick));
}

void remove_tick_counter() {
    if (!state.tick_vector_remembered) return;
    pc::set_vector(pc::vector::user_timer_tick, state.previous_tick_vector);
    state.tick_vector_remembered = false;
}

void install_critical_error_handler(uint16_t& flag) {
    state.error_flag = &flag;
    pc::set_vector(pc::vector::critical_error, pc::routine_address(note_critical_error));
}

}  // namespace ui
