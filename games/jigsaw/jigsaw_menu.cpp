// jigsaw_menu.cpp: the Jigsaw menu (menu 1) and its items.
#include "games/jigsaw/jigsaw_menu.h"

#include "data/jigsaw_texts.h"
#include "data/messages.h"
#include "games/jigsaw/jigsaw_difficulty.h"
#include "games/jigsaw/jigsaw_files.h"
#include "games/jigsaw/jigsaw_graphics.h"
#include "games/jigsaw/jigsaw_play.h"
#include "games/jigsaw/jigsaw_scramble.h"
#include "games/jigsaw/jigsaw_screens.h"
#include "games/jigsaw/jigsaw_state.h"
#include "games/jigsaw/jigsaw_view.h"
#include "services/high_scores.h"
#include "services/random.h"
#include "shell/shell.h"
#include "ui/menus.h"
#include "ui/message_box.h"

namespace jigsaw {

namespace {

constexpr int jigsaw_menu = 1;
constexpr int help_page = 0;

enum Item : int { difficulty = 1, help, play, load, scramble_item, save, view, high_scores, main_menu, quit };

// Play, Scramble, Save and View need a picture; without one they say so and do nothing.
bool have_picture(const char* message) {
    if (puzzle.loaded) return true;
    ui::message_box(message, data::oops_button);
    ui::release_ok_button();
    return false;
}

void scramble_puzzle() {
    services::seed_random_from_clock();
    open_picture_screen();
    show_picture(true);
    scramble(puzzle);
    close_picture_screen();
    ui::show_menu(jigsaw_menu);
}

void carry_out(int item) {
    switch (item) {
    case difficulty:
        run_jigsaw_difficulty_menu(puzzle);
        ui::show_menu(jigsaw_menu);
        break;
    case help:
        ui::show_help_page(help_page);
        ui::release_ok_button();
        break;
    case play:
        if (have_picture(data::jigsaw_no_puzzle_loaded)) play_jigsaw(puzzle);
        break;
    case load:
        load_puzzle(puzzle);
        ui::release_ok_button();
        break;
    case scramble_item:
        if (have_picture(data::no_puzzle_loaded)) scramble_puzzle();
        break;
    case save:
        if (have_picture(data::no_puzzle_loaded)) {
            save_puzzle(puzzle);
            ui::release_ok_button();
        }
        break;
    case view:
        if (have_picture(data::no_puzzle_loaded)) {
            view_puzzle(puzzle);
            ui::show_menu(jigsaw_menu);
        }
        break;
    case high_scores:
        services::show_high_scores(data::jigsaw_high_scores_title, services::game_jigsaw, false, 0);
        ui::release_ok_button();
        break;
    case quit:
        shell::confirm_quit();
        ui::release_ok_button();
        break;
    default: break;
    }
}

}  // namespace

void run_jigsaw_menu() { ui::run_game_menu(jigsaw_menu, main_menu, menu_highlight, carry_out); }

}  // namespace jigsaw
