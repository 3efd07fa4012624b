// cursor.cpp: the text cursor through the BIOS, and the way back to text mode.
#include "ui/cursor.h"

#include "pc/memory.h"
#include "pc/video_bios.h"
#include "ui/text_mode.h"
#include "ui/ui_state.h"

namespace ui {

void hide_text_cursor() { pc::video_bios::set_cursor_shape(0x69, 0x09); }

void set_cursor_shape(uint8_t start, uint8_t end) { pc::video_bios::set_cursor_shape(start, end); }

CursorPosition get_cursor_position() {
    const auto position = pc::video_bios::read_cursor_position(0);
    return {position.column, position.row};
}

void set_cursor_position(CursorPosition position) { pc::video_bios::set_cursor_position(0, position.row, position.column); }

void set_text_mode() {
    if (pc::peek8(pc::bda::video_mode) == 7) graphics::hercules_text_mode();
    else pc::video_bios::set_mode(3);
    state.picture_screen = false;
}

}  // namespace ui
