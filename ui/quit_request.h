// quit_request.h: Ctrl+Break from outside the program (the terminal's Ctrl+C) asks
// the program's own "Quit?" where it next looks for a key on a text screen.
#pragma once

namespace ui {

// Thrown where such a question was answered Yes: the program ends as after its own quit.
struct QuitConfirmed {};

// Interrupt 1Bh notes each press; remove gives the vector back, which DOS does not do
// by itself when a program ends.
void install_break_handler();
void remove_break_handler();

// Where the program found no key waiting: asks "Quit?" when Ctrl+Break was pressed,
// unless a picture screen is up (the question then waits for the next text screen) or
// the question is open already. On No everything is as it was, the time it took left
// out of the games' clocks, and true is returned; on Yes QuitConfirmed is thrown.
bool answer_quit_request();

}  // namespace ui
