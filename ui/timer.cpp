// timer.cpp: the tick counter and critical-error routines, and tick waits.
#include "ui/timer.h"

#include "pc/cpu.h"
#include "pc/interrupts.h"
#include "pc/memory.h"

namespace ui {

uint16_t tick_counter = 0;
uint16_t critical_error_flag = 0;

namespace {

uint16_t* counted = nullptr;
uint16_t* error_flag = nullptr;
pc::FarPtr previous_tick_vector{};
bool tick_vector_remembered = false;

void count_tick(pc::InterruptFrame& frame) {
    if (counted) ++*counted;
    pc::call_far(previous_tick_vector, frame);
}

// DOS calls this instead of asking "Abort, Retry, Ignore": note it and carry on.
void note_critical_error(pc::InterruptFrame& frame) {
    if (error_flag) *error_flag = 1;
    frame.al = 0;
}

}  // namespace

void wait_next_tick() {
    const uint16_t start = pc::peek16(pc::bda::tick_count);
    while (pc::peek16(pc::bda::tick_count) == start) pc::halt();
}

void wait_ticks(int ticks) {
    for (int i = 0; i < ticks; ++i) wait_next_tick();
}

void install_tick_counter(uint16_t& counter) {
    counted = &counter;
    previous_tick_vector = pc::get_vector(pc::vector::user_timer_tick);
    tick_vector_remembered = true;
    pc::set_vector(pc::vector::user_timer_tick, pc::routine_address(count_tick));
}

void remove_tick_counter() {
    if (!tick_vector_remembered) return;
    pc::set_vector(pc::vector::user_timer_tick, previous_tick_vector);
    tick_vector_remembered = false;
}

void install_critical_error_handler(uint16_t& flag) {
    error_flag = &flag;
    pc::set_vector(pc::vector::critical_error, pc::routine_address(note_critical_error));
}

}  // namespace ui
