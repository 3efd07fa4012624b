// mouse.cpp: the mouse driver's state machine.
#include "machine/mouse.h"

#include <algorithm>

namespace machine {

// Keeps a pointer position in a virtual screen and turns host button changes into the status a
// program polls. The host calls store a position held inside the limits and gather button changes;
// read() merges those changes with the buttons' present state, then forgets them. reset() takes
// limits and centre from the screen size at that moment, while pointer() works the size out at
// each call.
uint16_t Mouse::x_range() const { return video_.hercules_graphics() ? 720 : 640; }
uint16_t Mouse::y_range() const { return video_.hercules_graphics() ? 348 : 200; }

void Mouse::reset() {
    visible_counter_ = -1;
    x_min_ = 0;
    x_max_ = uint16_t(x_range() - 1);
    y_min_ = 0;
    y_max_ = uint16_t(y_range() - 1);
    x_ = uint16_t(x_range() / 2);
    y_ = uint16_t(y_range() / 2);
    ++version_;
}

Mouse::Status Mouse::read() {
    ++reads_of_current_buttons_;
    // The driver reports whole text cells in text modes and even pixels in the
    // 320-pixel graphics modes, as drivers of the day did.
    uint16_t x = x_;
    const uint8_t mode = video_.bios_mode;
    if (!video_.hercules_graphics() && (mode <= 3 || mode == 7)) x &= ~7;
    uint16_t y = y_;
    if (!video_.hercules_graphics() && (mode <= 3 || mode == 7)) y &= ~7;
    // A left click made and ended between reads leaves pressed 1, shown 0 and buttons 0, so this
    // read shows 1 and the next shows 0.
    const uint8_t unseen_presses = pressed_since_read_ & ~shown_buttons_ & ~buttons_;
    const uint8_t unseen_releases = released_since_read_ & shown_buttons_ & buttons_;
    shown_buttons_ = uint8_t((buttons_ | unseen_presses) & ~unseen_releases);
    pressed_since_read_ = released_since_read_ = 0;
    return {shown_buttons_, x, y};
}

void Mouse::set_horizontal_limits(uint16_t minimum, uint16_t maximum) {
    // Sorting the pair keeps minimum at or below maximum, which std::clamp requires.
    x_min_ = std::min(minimum, maximum);
    x_max_ = std::max(minimum, maximum);
    clamp();
}

void Mouse::set_vertical_limits(uint16_t minimum, uint16_t maximum) {
    y_min_ = std::min(minimum, maximum);
    y_max_ = std::max(minimum, maximum);
    clamp();
}

void Mouse::move_to_fraction(uint16_t x_fraction, uint16_t y_fraction) {
    // Fraction 32768 of 640 gives 320, and 65535 gives 639, so the result stays below the range.
    move_to(uint16_t(uint32_t(x_fraction) * x_range() / 65536), uint16_t(uint32_t(y_fraction) * y_range() / 65536));
}

void Mouse::move_to(uint16_t x, uint16_t y) {
    x_ = x;
    y_ = y;
    clamp();
    ++version_;
}

void Mouse::set_buttons(uint8_t mask) {
    mask &= 0x07;
    if (mask == buttons_) return;
    pressed_since_read_ |= mask & ~buttons_;
    released_since_read_ |= buttons_ & ~mask;
    buttons_ = mask;
    reads_of_current_buttons_ = 0;
    ++version_;
}

void Mouse::clamp() {
    x_ = std::clamp(x_, x_min_, x_max_);
    y_ = std::clamp(y_, y_min_, y_max_);
}

PointerState Mouse::pointer() const {
    return {visible_counter_ >= 0, x_, y_, x_range(), y_range()};
}

}  // namespace machine
