// session.h: how the world outside the PC reaches the program as a whole.
#pragma once

namespace pc {

// Thrown at one of the program's waits for input or time when the player has closed
// the window: the program should end exactly as if its own quit had been confirmed.
// Thrown once per run.
struct CloseRequested {};

}  // namespace pc
