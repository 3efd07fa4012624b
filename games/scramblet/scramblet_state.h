// scramblet_state.h: the one Scramblet game of the run, its options and menu highlights.
#pragma once

#include <cstdint>

#include "games/scramblet/scramblet_model.h"
#include "ui/play_clock.h"

namespace scramblet {

struct ScrambletState {
    GameMode game_mode = GameMode::one_at_a_time;
    uint16_t word_size = 0;  // 0..3 for four to seven letters, 4 variable
    ScrambletGame game{};
    ui::PlayClock clock{};  // the game's time since the deal, time in the menus included
    int16_t main_menu_highlight = 0;
    int16_t options_menu_highlight = 0;
};

extern ScrambletState state;

// Everything as it was when the program started.
void reset_state();

}  // namespace scramblet
