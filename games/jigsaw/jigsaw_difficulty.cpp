// jigsaw_difficulty.cpp: menu 2 and what a new grid does to a loaded picture.
#include "games/jigsaw/jigsaw_difficulty.h"

#include "games/jigsaw/jigsaw_pieces.h"
#include "ui/menus.h"
#include "ui/ui_state.h"

namespace jigsaw {

namespace {
// Changes the puzzle's grid from a menu whose items count from 1 while difficulties count from 0.
// The menu reports through the shared ui::state.menu_choice, so the caller's value is kept and put
// back.
constexpr int difficulty_menu = 2;
}

void change_difficulty(JigsawPuzzle& puzzle, uint16_t difficulty) {
    if (!valid_difficulty(difficulty) || difficulty == puzzle.difficulty) return;
    // Must run before difficulty changes, because the pieces find their homes on the old grid.
    if (puzzle.loaded) return_pieces_home(puzzle);
    puzzle.difficulty = difficulty;
    reset_pieces(puzzle);
    puzzle.in_progress = false;
    // A whole picture in home order counts as solved; with no picture there is nothing to solve.
    puzzle.solved = puzzle.loaded;
}

void run_jigsaw_difficulty_menu(JigsawPuzzle& puzzle) {
    const int16_t caller_choice = ui::state.menu_choice;
    ui::state.menu_choice = int16_t(puzzle.difficulty + 1);
    ui::show_menu(difficulty_menu);
    ui::run_menu();
    ui::release_ok_button();
    const int item = ui::state.menu_choice;
    // Items 1 to 12 become difficulties 0 to 11; any other value leaves the puzzle as it is.
    if (item >= 1 && item <= difficulty_count) change_difficulty(puzzle, uint16_t(item - 1));
    ui::state.menu_choice = caller_choice;
}

}  // namespace jigsaw
