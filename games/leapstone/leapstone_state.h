// leapstone_state.h: the one Leapstone game of the run and its options.
#pragma once

#include <cstdint>

#include "games/leapstone/leapstone_model.h"

namespace leapstone {

struct LeapstoneState {
    PegBoard peg_board{};
    uint16_t board_size_index = 0;  // 0..3 for 8 x 8 .. 14 x 14
    uint16_t board_colour = 0;      // 0..5; the board's background is board_colour + 1
    uint16_t cursor_column = 0;
    uint16_t cursor_row = 0;
    uint16_t in_progress = 0;
    uint16_t jump_count = 0;  // after Done: the percentage score
    int16_t main_menu_highlight = 0;
    int16_t option_menu_highlight = 0;
    int16_t colour_menu_highlight = 0;

    int size() const { return size_for_index(board_size_index); }
    Cell cursor() const { return {cursor_column, cursor_row}; }
    void set_cursor(Cell cell) {
        cursor_column = uint16_t(cell.column);
        cursor_row = uint16_t(cell.row);
    }
};

extern LeapstoneState state;

// Everything as it was when the program started.
void reset_state();

}  // namespace leapstone
