// huecrack_save.cpp: fuzz target for the Huecrack saved game: a file is taken only
// when every value fits the board, a taken file is stored again byte for byte, and
// the play screen of a taken game draws within the board, its pegs and its colours.
#include <algorithm>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_machine.h"
#include "games/huecrack/huecrack_draw.h"
#include "games/huecrack/huecrack_save_file.h"
#include "games/huecrack/huecrack_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzMachine::get();  // the play screen is drawn on the machine's text screen
    const auto loaded = huecrack::decode_saved_game({data, size}, huecrack::HuecrackGame{});
    if (!loaded) return 0;
    const auto stored = huecrack::encode_saved_game(*loaded);
    fuzz::check(size == stored.size() && std::equal(stored.begin(), stored.end(), data),
                "a saved game that loads is stored again unchanged");
    huecrack::state.game = *loaded;
    huecrack::state.game.game_in_progress = 1;
    huecrack::compose_play_screen();
    for (int column = 0; column < huecrack::guess_columns; ++column) {
        huecrack::column_marks(huecrack::state.game, column);
        if (column < huecrack::state.game.current_column) huecrack::draw_pegs(column);
    }
    return 0;
}
