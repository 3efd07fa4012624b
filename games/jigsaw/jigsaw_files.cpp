// jigsaw_files.cpp: picture and puzzle files in and out, with the messages a failed load gives.
#include "games/jigsaw/jigsaw_files.h"

#include "data/jigsaw_texts.h"
#include "data/messages.h"
#include "games/jigsaw/jigsaw_graphics.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace jigsaw {

void load_puzzle(JigsawPuzzle& puzzle) {
    if (puzzle.in_progress && ui::message_box(data::jigsaw_lose_puzzle_question, data::yes_no_buttons) != 1) return;
    puzzle.loaded = false;
    puzzle.in_progress = false;
    reset_pieces(puzzle);
    ui::mouse_hide();
    ui::save_screen(ui::state.popup_image);
    ui::mouse_show();
    const int result = load_picture_file(puzzle.difficulty, puzzle.piece_map);
    ui::mouse_hide();
    ui::restore_screen(ui::state.popup_image);
    ui::mouse_show();
    switch (result) {
    case load_nothing_chosen: return;
    case load_wrong_size: ui::message_box(data::jigsaw_wrong_size, data::oops_button); return;
    case load_damaged_puzzle: ui::message_box(data::jigsaw_damaged_puzzle, data::oops_button); return;
    case load_ok:
        // The file layer refuses broken puzzle files; a map that still does not fit
        // the grid must never reach play.
        if (is_arrangement(puzzle)) {
            puzzle.loaded = true;
            puzzle.solved = is_solved(puzzle);
            return;
        }
        puzzle.difficulty = valid_difficulty(puzzle.difficulty) ? puzzle.difficulty : 0;
        reset_pieces(puzzle);
        ui::message_box(data::jigsaw_damaged_puzzle, data::oops_button);
        return;
    default: ui::message_box(data::jigsaw_unrecognised_format, data::oops_button); return;
    }
}

void save_puzzle(const JigsawPuzzle& puzzle) { save_puzzle_file(puzzle.difficulty, puzzle.piece_map); }

}  // namespace jigsaw
