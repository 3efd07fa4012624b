// echoette_state.h: the one Echoette game of the run, its options and menu highlights.
#pragma once

#include <cstdint>

#include "games/echoette/echoette_model.h"

namespace echoette {

struct EchoetteState {
    ClueMode clue_mode = ClueMode::both;
    uint16_t button_count_index = 0;  // 0..3: 4, 6, 8 or 10 buttons
    uint16_t interval_index = 0;      // 0..2
    EchoetteGame game{};
    int16_t main_menu_highlight = 0;
    int16_t difficulty_menu_highlight = 0;

    int button_count() const { return button_count_for_index(button_count_index); }
    const IntervalOption& interval() const { return interval_table[interval_index]; }
};

extern EchoetteState state;

// Everything as it was when the program started.
void reset_state();

}  // namespace echoette
