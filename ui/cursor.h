// cursor.h: the text cursor and the way back to text mode.
#pragma once

#include <cstdint>

namespace ui {

void hide_text_cursor();
void set_cursor_shape(uint8_t start, uint8_t end);

struct CursorPosition {
    uint8_t column = 0;
    uint8_t row = 0;
};
CursorPosition get_cursor_position();
void set_cursor_position(CursorPosition position);

// Text mode 80 x 25: the Hercules text mode on a monochrome machine, BIOS mode 3 otherwise.
void set_text_mode();

}  // namespace ui
