// nudgeboard_play.h: the Nudgeboard play screen.
#pragma once

namespace nudgeboard {

// Runs the play screen until the player quits it; the caller redraws its menu.
void run_play_screen();

}  // namespace nudgeboard
