// session.h: how the world outside the PC reaches the program as a whole.
#pragma once

namespace pc {

// Thrown at one of the program's waits for input or time when the player has closed
// the window: the program should end exactly as if its own quit had been confirmed.
// Thrown once per run.
struct CloseRequested {};

// The program has begun its way out, its quit confirmed or its window closed: what
// it still draws and waits for (giving back the DOS screen) is for nobody's eyes
// where no DOS screen lies behind, so a host may take the picture away now and let
// those waits pass at once. Nothing the program sees changes.
void program_ending();

}  // namespace pc
