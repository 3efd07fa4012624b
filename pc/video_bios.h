// video_bios.h: BIOS video service (interrupt 10h).
#pragma once

#include <cstdint>

namespace pc::video_bios {

void set_mode(uint8_t mode);                         // AH=00h; clears the screen
void set_cursor_shape(uint8_t start, uint8_t end);   // AH=01h; bit 5 of start hides it
void set_cursor_position(uint8_t page, uint8_t row, uint8_t column);  // AH=02h

struct CursorPosition {
    uint8_t row = 0;
    uint8_t column = 0;
    uint8_t shape_start = 0;
    uint8_t shape_end = 0;
};
CursorPosition read_cursor_position(uint8_t page);   // AH=03h

// AH=1Ah AL=00h: AL comes back as 1Ah from a BIOS that knows the call and stays 00h
// otherwise; BL is the active display code.
struct DisplayCombination {
    uint8_t al = 0;
    uint8_t active_display = 0;
};
DisplayCombination read_display_combination();

// AX=1012h: set `count` DAC registers from `first`, 3 bytes (6-bit R, G, B) each.
void set_dac_block(uint8_t first, uint16_t count, const uint8_t* rgb);

}  // namespace pc::video_bios
