// leapstone_play.h: the Leapstone play screen.
#pragma once

namespace leapstone {

// Runs the play screen until the player quits it; the caller redraws its menu.
void run_play_screen();

}  // namespace leapstone
