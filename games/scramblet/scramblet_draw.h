// scramblet_draw.h: the Scramblet play screen: panels, jumbles, the cursor, the counter.
#pragma once

#include "games/scramblet/scramblet_model.h"

namespace scramblet {

// Composes the play screen in work_image, presents it, then shows the game's state.
void build_play_screen();
// The jumble box afresh, with the jumbles `mode` shows (visible screen).
void draw_jumbles(GameMode mode);
// The number of correct answers (visible screen).
void draw_counter();
// Flips the cursor cell of the current jumble (visible screen).
void toggle_cursor();
// The underscores and the answer of the current jumble again, the cursor on.
void redraw_answer_line();
// The text of the status panel (visible screen).
void draw_status(const char* text);

}  // namespace scramblet
