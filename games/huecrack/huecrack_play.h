// huecrack_play.h: the Huecrack play screen and new games.
#pragma once

namespace huecrack {

// The play screen; returns when the player leaves it. The game stays as it is.
void play_huecrack();
// Sets up a new hidden row and clears the board on the play screen.
void new_huecrack_game();
// Computes and draws the pegs of one column; sets game_won.
void evaluate_column(int column);

}  // namespace huecrack
