// input.h: keyboard (BIOS) and mouse (driver) access for the whole program.
#pragma once

#include <cstdint>

namespace ui {

// Key codes: scan code high, character low.
constexpr uint16_t key_enter = 0x1C0D;
constexpr uint16_t key_up = 0x4800;
constexpr uint16_t key_up_keypad = 0x4838;
constexpr uint16_t key_down = 0x5000;
constexpr uint16_t key_down_keypad = 0x5032;
constexpr uint16_t key_left = 0x4B00;
constexpr uint16_t key_right = 0x4D00;
constexpr uint16_t key_home = 0x4700;
constexpr uint16_t key_end = 0x4F00;
constexpr uint16_t key_page_up = 0x4900;
constexpr uint16_t key_page_down = 0x5100;
constexpr uint16_t key_delete = 0x5300;
constexpr uint8_t char_enter = 0x0D;
constexpr uint8_t char_escape = 0x1B;
constexpr uint8_t char_backspace = 0x08;

constexpr bool is_up(uint16_t key) { return key == key_up || key == key_up_keypad; }
constexpr bool is_down(uint16_t key) { return key == key_down || key == key_down_keypad; }
// Lower case a-z folded to upper case; other characters unchanged.
constexpr uint8_t fold_upper(uint8_t c) { return (c >= 'a' && c <= 'z') ? uint8_t(c & 0xDF) : c; }

uint16_t key_ready();  // the waiting key without removing it, 0 when none waits
uint16_t read_key();   // waits for the next key and removes it
uint8_t shift_state(); // bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt
void discard_keys();   // reads and drops every waiting key

constexpr uint8_t button_left = 1;
constexpr uint8_t button_right = 2;

bool mouse_present();  // the interrupt 33h vector is not zero
void mouse_reset();
void mouse_show();
void mouse_hide();
// Text cell of the pointer and the buttons; left unchanged without a driver.
void mouse_read(int& column, int& row, int& buttons);
// The pointer in the units of the current BIOS video mode (picture pixels in 320-wide modes).
void mouse_read_scaled(int& x, int& y, int& buttons);
void mouse_set_limits(int x_min, int x_max, int y_min, int y_max);  // driver coordinates
void wait_mouse_release();

// The copies of the pointer state the menus and dialogs share.
struct MouseState {
    int column = 0;
    int row = 0;
    int buttons = 0;
};
extern MouseState mouse;
void read_mouse_state();  // mouse_read into `mouse`

}  // namespace ui
