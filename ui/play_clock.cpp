// play_clock.cpp: stretches of play measured on the BIOS tick count, across midnight.
#include "ui/play_clock.h"

#include <algorithm>

#include "pc/memory.h"

namespace ui {
namespace {
constexpr uint32_t ticks_per_day = 0x1800B0;  // where the BIOS count starts again at midnight

uint32_t bios_ticks() {
    return uint32_t(pc::peek16(pc::bda::tick_count)) | uint32_t(pc::peek16(pc::bda::tick_count + 2)) << 16;
}

uint32_t since(uint32_t start) {
    const uint32_t now = bios_ticks();
    return now >= start ? now - start : ticks_per_day - start + now;
}
}  // namespace

void PlayClock::start() {
    banked_ = 0;
    started_at_ = bios_ticks();
    running_ = true;
}

void PlayClock::pause() {
    if (!running_) return;
    banked_ = std::min<uint32_t>(banked_ + since(started_at_), 0xFFFF);
    running_ = false;
}

void PlayClock::resume() {
    if (running_) return;
    started_at_ = bios_ticks();
    running_ = true;
}

uint16_t PlayClock::ticks() const {
    const uint32_t total = banked_ + (running_ ? since(started_at_) : 0);
    return uint16_t(std::min<uint32_t>(total, 0xFFFF));
}

}  // namespace ui
