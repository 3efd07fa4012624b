// mouse.h: the mouse driver behind interrupt 33h: position in the driver's virtual
// screen, buttons, the show/hide counter and the movement limits.
#pragma once

#include <cstdint>

#include "machine/display_snapshot.h"
#include "machine/video_state.h"

namespace machine {

class Mouse {
public:
    struct Status {
        uint16_t buttons = 0;
        uint16_t x = 0;
        uint16_t y = 0;
        friend bool operator==(const Status&, const Status&) = default;
    };

    explicit Mouse(const VideoState& video) : video_(video) {}

    void reset();
    void show() { if (visible_counter_ < 0) ++visible_counter_; ++version_; }
    void hide() { --visible_counter_; ++version_; }
    // The program reads the status. A press released again before this read is shown
    // as held, and a release pressed again as released, once each: no click between
    // two reads is lost.
    Status read();
    void set_horizontal_limits(uint16_t minimum, uint16_t maximum);
    void set_vertical_limits(uint16_t minimum, uint16_t maximum);

    // From the host.
    void move_to_fraction(uint16_t x_fraction, uint16_t y_fraction);
    void move_to(uint16_t x, uint16_t y);
    void set_buttons(uint8_t mask);

    uint8_t buttons() const { return buttons_; }
    // How often the program has read a status showing the current buttons.
    uint64_t reads_of_current_buttons() const { return reads_of_current_buttons_; }
    PointerState pointer() const;
    uint64_t version() const { return version_; }

private:
    uint16_t x_range() const;
    uint16_t y_range() const;
    void clamp();

    const VideoState& video_;
    int visible_counter_ = -1;
    uint16_t x_ = 320;
    uint16_t y_ = 100;
    uint16_t x_min_ = 0, x_max_ = 639, y_min_ = 0, y_max_ = 199;
    uint8_t buttons_ = 0;
    uint64_t reads_of_current_buttons_ = 0;
    uint64_t version_ = 0;
    uint8_t shown_buttons_ = 0;        // what the last read showed
    uint8_t pressed_since_read_ = 0;   // went down since the last read
    uint8_t released_since_read_ = 0;  // went up since the last read
};

}  // namespace machine
