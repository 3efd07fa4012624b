// jigsaw_scramble.cpp: exchange, buzz, show, pause, until the player interrupts.
#include "games/jigsaw/jigsaw_scramble.h"

#include "games/jigsaw/jigsaw_graphics.h"
#include "games/jigsaw/jigsaw_pieces.h"
#include "services/random.h"
#include "services/sound.h"
#include "ui/input.h"
#include "ui/timer.h"

namespace jigsaw {

namespace {
constexpr int pause_ticks = 7;
}

void scramble(JigsawPuzzle& puzzle) {
    // A key typed before the scramble began must not end it at once.
    ui::discard_keys();
    int column = 0, row = 0, buttons = 0;
    const Grid grid = puzzle.grid();
    for (;;) {
        if (ui::key_ready() != 0) break;
        // A button pressed during the pause lets one more exchange happen.
        if (buttons != 0) break;
        ui::mouse_read(column, row, buttons);
        const CellPair pair = choose_scramble_cells(grid, services::rand15);
        swap_pieces(puzzle, pair.first, pair.second);
        services::play_tune(services::Tune::buzz);
        show_picture(false);
        ui::wait_ticks(pause_ticks);
    }
}

}  // namespace jigsaw
