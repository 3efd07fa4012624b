// jigsaw_play.h: the play screen, where the player exchanges pieces with keys and mouse.
#pragma once

#include <cstdint>

#include "games/jigsaw/jigsaw_model.h"

namespace jigsaw {

// The whole of Play: picture screen, start tune, timed play, back to the menu's text
// mode, solved or failed tune, the Jigsaw menu, and the high-score offer.
void play_jigsaw(JigsawPuzzle& puzzle);

// The play screen itself on the shown picture; returns when the player leaves it.
void run_play_screen(JigsawPuzzle& puzzle);

}  // namespace jigsaw
