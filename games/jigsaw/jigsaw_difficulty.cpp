// jigsaw_difficulty.cpp: menu 2 and what a new grid does to a loaded picture.
#include "games/jigsaw/jigsaw_difficulty.h"

#include "games/jigsaw/jigsaw_pieces.h"
#include "ui/menu_loop.h"
#include "ui/menus.h"

namespace jigsaw {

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
    // The menu opens on the grid in force, so it keeps no highlight of its own.
    int16_t highlight = int16_t(puzzle.difficulty + 1);
    const auto choose_grid = [&puzzle](int item) {
        change_difficulty(puzzle, uint16_t(item - 1));
        return ui::AfterItem::leave;
    };
    ui::run_menu_loop(ui::MenuId::jigsaw_difficulty, ui::no_leave_item, highlight, choose_grid,
                      {.show = nullptr, .release_ok_after_every_answer = true});
}

}  // namespace jigsaw
