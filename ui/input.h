// input.h: keyboard (BIOS) and mouse (driver) access for the whole program.
#pragma once

#include <cstdint>

namespace ui {

// Scan codes: the high byte of a key code.
namespace scan {
constexpr uint8_t enter = 0x1C;
constexpr uint8_t up = 0x48;
constexpr uint8_t down = 0x50;
constexpr uint8_t left = 0x4B;
constexpr uint8_t right = 0x4D;
constexpr uint8_t home = 0x47;
constexpr uint8_t end = 0x4F;
constexpr uint8_t page_up = 0x49;
constexpr uint8_t page_down = 0x51;
constexpr uint8_t del = 0x53;
}  // namespace scan

constexpr uint8_t char_enter = 0x0D;
constexpr uint8_t char_escape = 0x1B;
constexpr uint8_t char_backspace = 0x08;
constexpr uint8_t char_space = 0x20;

// Key codes: scan code high, character low (0 for an extended key, the keypad digit
// with NumLock on).
constexpr uint16_t key_code(uint8_t scan_code, uint8_t character) { return uint16_t(scan_code << 8 | character); }
constexpr uint16_t key_enter = key_code(scan::enter, char_enter);
constexpr uint16_t key_up = key_code(scan::up, 0);
constexpr uint16_t key_up_keypad = key_code(scan::up, '8');
constexpr uint16_t key_down = key_code(scan::down, 0);
constexpr uint16_t key_down_keypad = key_code(scan::down, '2');
constexpr uint16_t key_left = key_code(scan::left, 0);
constexpr uint16_t key_left_keypad = key_code(scan::left, '4');
constexpr uint16_t key_right = key_code(scan::right, 0);
constexpr uint16_t key_right_keypad = key_code(scan::right, '6');
constexpr uint16_t key_home = key_code(scan::home, 0);
constexpr uint16_t key_end = key_code(scan::end, 0);
constexpr uint16_t key_page_up = key_code(scan::page_up, 0);
constexpr uint16_t key_page_down = key_code(scan::page_down, 0);
constexpr uint16_t key_delete = key_code(scan::del, 0);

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

// A copy of the pointer state.
struct MouseState {
    int column = 0;
    int row = 0;
    int buttons = 0;
};
void read_mouse_state();  // mouse_read into state.mouse (ui_state.h)

}  // namespace ui
