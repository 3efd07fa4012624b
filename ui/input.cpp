// input.cpp: keyboard through the BIOS, mouse through its driver.
#include "ui/input.h"

#include "pc/interrupts.h"
#include "pc/keyboard_bios.h"
#include "pc/memory.h"
#include "pc/mouse_driver.h"
#include "ui/quit_request.h"
#include "ui/ui_state.h"

namespace ui {

namespace {
// Gives the program its keys and pointer position, by polling the BIOS keyboard and the mouse
// driver. Each mouse driver call is guarded by mouse_present, so callers need no test of their own
// on a machine without a mouse. Loops poll read_mouse_state, which fills the shared state.mouse,
// and key_ready, then take the key with read_key.
uint16_t waiting_key() { return pc::keyboard_bios::peek_key().value_or(0); }
}  // namespace

// Finding no key is where the program waits, so that is where Ctrl+Break is answered.
uint16_t key_ready() {
    const uint16_t key = waiting_key();
    // A key may have arrived while the request was being answered, so the keyboard is looked at
    // again.
    if (key == 0 && answer_quit_request()) return waiting_key();
    return key;
}

uint16_t read_key() { return pc::keyboard_bios::read_key(); }
uint8_t shift_state() { return pc::keyboard_bios::shift_flags(); }

// Not a wait: the question is left for the loop that follows.
void discard_keys() {
    while (waiting_key() != 0) read_key();
}

bool mouse_present() { return !pc::get_vector(pc::vector::mouse_driver).is_null(); }

void mouse_reset() {
    if (mouse_present()) pc::mouse_driver::reset();
}

void mouse_show() {
    if (mouse_present()) pc::mouse_driver::show();
}

void mouse_hide() {
    if (mouse_present()) pc::mouse_driver::hide();
}

void mouse_read(int& column, int& row, int& buttons) {
    if (!mouse_present()) return;
    const auto status = pc::mouse_driver::read_status();
    // A text cell is 8 driver units each way: x 300, y 100 is column 37, row 12.
    column = status.x / 8;
    row = status.y / 8;
    buttons = status.buttons;
}

void mouse_read_scaled(int& x, int& y, int& buttons) {
    if (!mouse_present()) return;
    const auto status = pc::mouse_driver::read_status();
    x = status.x;
    y = status.y;
    // The driver's x spans 640 units in these modes, so the divisor depends on the width: x 400 is
    // column 25 in mode 0x01, column 50 in mode 0x03 and pixel 200 in mode 0x13.
    switch (pc::peek8(pc::bda::video_mode)) {
        case 0x00: case 0x01: x /= 16; y /= 8; break;
        case 0x02: case 0x03: case 0x07: x /= 8; y /= 8; break;
        case 0x04: case 0x0D: case 0x13: x /= 2; break;
        default: break;
    }
    buttons = status.buttons;
}

void mouse_set_limits(int x_min, int x_max, int y_min, int y_max) {
    if (!mouse_present()) return;
    pc::mouse_driver::set_horizontal_limits(uint16_t(x_min), uint16_t(x_max));
    pc::mouse_driver::set_vertical_limits(uint16_t(y_min), uint16_t(y_max));
}

// Called once a click has been handled. Loops such as run_menu read the buttons anew on each pass,
// so one held press would otherwise count as a second click and choose the item it had just
// highlighted.
void wait_mouse_release() {
    if (!mouse_present()) return;
    int column = 0, row = 0, buttons = 0;
    do {
        mouse_read(column, row, buttons);
    } while (buttons != 0);
}

void read_mouse_state() { mouse_read(state.mouse.column, state.mouse.row, state.mouse.buttons); }

}  // namespace ui
