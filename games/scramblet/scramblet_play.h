// scramblet_play.h: the Scramblet play screen.
#pragma once

namespace scramblet {

// Runs the play screen until the player quits it; a game in progress keeps running.
void run_play_screen();
// Deals eighteen new jumbles on the visible play screen and starts the clock.
void deal_new_game();

}  // namespace scramblet
