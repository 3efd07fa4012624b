// mouse_driver.h: the mouse driver (interrupt 33h). Only call it when the 33h vector
// is not zero; positions are in the driver's virtual screen (640 x 200 in text mode).
#pragma once

#include <cstdint>

namespace pc::mouse_driver {

struct ResetResult {
    bool installed = false;
    uint16_t buttons = 0;
};
ResetResult reset();  // function 0: pointer hidden, centred, full-screen limits
void show();          // function 1
void hide();          // function 2

struct Status {
    uint16_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
    uint16_t x = 0;
    uint16_t y = 0;
};
Status read_status();  // function 3

void set_horizontal_limits(uint16_t minimum, uint16_t maximum);  // function 7
void set_vertical_limits(uint16_t minimum, uint16_t maximum);    // function 8

}  // namespace pc::mouse_driver
