// echoette_play.h: the Echoette play screen and the turns the computer plays.
#pragma once

namespace echoette {

// Runs the play screen until the player quits it; a game in progress survives.
void run_play_screen();

// The computer's turn on the visible play screen: a new turn appends one random
// button, a replay repeats the sequence as it is. Either way the limit shrinks.
void play_turn(bool extend);
// Sets up and starts a new game.
void new_game();

}  // namespace echoette
