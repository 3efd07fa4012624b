// nudgeboard_state.h: the one Nudgeboard game of the run and its options.
#pragma once

#include <cstdint>

#include "games/nudgeboard/nudgeboard_model.h"
#include "ui/play_clock.h"

namespace nudgeboard {

struct NudgeboardState {
    TileBoard board{};  // all zero: no board built yet
    uint16_t empty_column = 0;
    uint16_t empty_row = 0;
    uint16_t size_index = 0;   // 0..3 for 3 x 3 .. 6 x 6
    uint16_t tile_colour = 8;  // 0..7 one colour, 8 a mix
    uint16_t in_progress = 0;
    uint16_t solved = 0;
    // The game's time: running on the play screen, paused while the player is away.
    ui::PlayClock clock{};
    int16_t main_menu_highlight = 0;
    int16_t colour_menu_highlight = 0;

    int size() const { return size_for_index(size_index); }
    Cell empty() const { return {empty_column, empty_row}; }
    void set_empty(Cell cell) {
        empty_column = uint16_t(cell.column);
        empty_row = uint16_t(cell.row);
    }
};

extern NudgeboardState state;

// Everything as it was when the program started.
void reset_state();

}  // namespace nudgeboard
