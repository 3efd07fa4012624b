// huecrack_saved_games.h: saving the game in progress to a file and loading it again.
#pragma once

namespace huecrack {

// Both ask for the file with the file selector; a cancelled dialog or a file that
// cannot be opened does nothing.
void save_huecrack_game();
// A file that is not a saved game leaves the game as it is and says so.
void load_huecrack_game();

}  // namespace huecrack
