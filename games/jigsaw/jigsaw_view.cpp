// jigsaw_view.cpp: shows every piece at home, whatever the arrangement, until the player moves on.
#include "games/jigsaw/jigsaw_view.h"

#include "games/jigsaw/jigsaw_pieces.h"
#include "games/jigsaw/jigsaw_screens.h"
#include "ui/input.h"

namespace jigsaw {

void view_puzzle(const JigsawPuzzle& puzzle) {
    open_picture_screen();
    show_finished_picture(puzzle);
    ui::discard_keys();
    ui::wait_mouse_release();
    int column = 0, row = 0, buttons = 0;
    while (ui::key_ready() == 0) {
        ui::mouse_read(column, row, buttons);
        if (buttons != 0) break;
    }
    ui::discard_keys();
    // Only a button can still be down; a key needs no wait (and no extra poll).
    if (buttons != 0) ui::wait_mouse_release();
    close_picture_screen();
}

}  // namespace jigsaw
