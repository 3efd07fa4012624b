// nudgeboard_menu.cpp: the Nudgeboard menu (menu 9) and its items.
#include "games/nudgeboard/nudgeboard_menu.h"

#include "data/nudgeboard_texts.h"
#include "games/nudgeboard/nudgeboard_colours.h"
#include "games/nudgeboard/nudgeboard_play.h"
#include "games/nudgeboard/nudgeboard_state.h"
#include "services/high_scores.h"
#include "shell/shell.h"
#include "ui/menus.h"
#include "ui/message_box.h"

namespace nudgeboard {

namespace {

constexpr int game_menu = 9;
constexpr int help_page = 4;

enum Item : int { colours = 1, dimensions, help, play, high_scores, main_menu, quit };

void choose_size() {
    const int button = ui::message_box(data::nudgeboard_size_question, data::nudgeboard_size_buttons);
    if (button < 1 || button > 4) return;
    const uint16_t size_index = uint16_t(button - 1);
    if (size_index == state.size_index) return;
    state.size_index = size_index;
    // The next play screen builds a fresh ordered board.
    state.in_progress = 0;
    clear_board(state.board);
}

void carry_out(int item) {
    switch (item) {
    case colours: run_colour_menu(); break;
    case dimensions:
        choose_size();
        ui::release_ok_button();
        break;
    case help:
        ui::show_help_page(help_page);
        ui::release_ok_button();
        break;
    case play:
        run_play_screen();
        ui::show_menu(game_menu);
        break;
    case high_scores:
        services::show_high_scores(data::nudgeboard_high_scores_title, services::game_nudgeboard, false, 0);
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

void run_nudgeboard_menu() { ui::run_game_menu(game_menu, main_menu, state.main_menu_highlight, carry_out); }

}  // namespace nudgeboard
