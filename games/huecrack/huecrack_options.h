// huecrack_options.h: the Huecrack difficulty menu.
#pragma once

namespace huecrack {

// Width, blanks and number of colours; a change clears the game. Shows the Huecrack
// menu again before returning.
void run_huecrack_options();

}  // namespace huecrack
