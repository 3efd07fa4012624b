// huecrack_menu.cpp: the Huecrack menu (menu 3) and its items.
#include "games/huecrack/huecrack_menu.h"

#include "data/huecrack_texts.h"
#include "data/messages.h"
#include "games/huecrack/huecrack_options.h"
#include "games/huecrack/huecrack_play.h"
#include "games/huecrack/huecrack_saved_games.h"
#include "games/huecrack/huecrack_state.h"
#include "services/high_scores.h"
#include "shell/shell.h"
#include "ui/menus.h"
#include "ui/message_box.h"

namespace huecrack {

namespace {

constexpr int game_menu = 3;
constexpr int help_page = 1;

enum Item : int { difficulty = 1, help, play, load, save, high_scores, main_menu, quit };

void carry_out(int item) {
    switch (item) {
    case difficulty: run_huecrack_options(); break;
    case help:
        ui::show_help_page(help_page);
        ui::release_ok_button();
        break;
    case play:
        play_huecrack();
        ui::show_menu(game_menu);
        break;
    case load:
        load_huecrack_game();
        ui::release_ok_button();
        break;
    case save:
        if (game.game_in_progress) save_huecrack_game();
        else ui::message_box(data::huecrack_nothing_to_save, data::oops_button);
        ui::release_ok_button();
        break;
    case high_scores:
        services::show_high_scores(data::huecrack_high_scores_title, services::game_huecrack, false, 0);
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

void run_huecrack_menu() { ui::run_game_menu(game_menu, main_menu, main_menu_highlight, carry_out); }

}  // namespace huecrack
