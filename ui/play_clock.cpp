// play_clock.cpp: stretches of play measured on the BIOS tick count, across midnight,
// less the time a "Quit?" asked from outside the program held the game.
#include "ui/play_clock.h"

#include <algorithm>

#include "ui/timer.h"
#include "ui/ui_state.h"

namespace ui {

void PlayClock::start() {
    banked_ = 0;
    resume_now();
}

void PlayClock::pause() {
    if (!running_) return;
    banked_ = std::min<uint32_t>(banked_ + stretch(), 0xFFFF);
    running_ = false;
}

void PlayClock::resume() {
    if (!running_) resume_now();
}

void PlayClock::resume_now() {
    started_at_ = bios_tick_count();
    questions_at_start_ = state.ticks_in_questions;
    running_ = true;
}

uint32_t PlayClock::stretch() const {
    const uint32_t questions = state.ticks_in_questions - questions_at_start_;
    const uint32_t elapsed = bios_ticks_since(started_at_);
    return elapsed > questions ? elapsed - questions : 0;
}

uint16_t PlayClock::ticks() const {
    const uint32_t total = banked_ + (running_ ? stretch() : 0);
    return uint16_t(std::min<uint32_t>(total, 0xFFFF));
}

}  // namespace ui
