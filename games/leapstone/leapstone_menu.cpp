// leapstone_menu.cpp: the Leapstone menu (menu 11) and its items.
#include "games/leapstone/leapstone_menu.h"

#include "data/leapstone_texts.h"
#include "games/leapstone/leapstone_options.h"
#include "games/leapstone/leapstone_play.h"
#include "games/leapstone/leapstone_state.h"
#include "services/high_scores.h"
#include "shell/shell.h"
#include "ui/menus.h"
#include "ui/message_box.h"

namespace leapstone {

namespace {

constexpr int game_menu = 11;
constexpr int help_page = 5;

enum Item : int { options = 1, help, play, high_scores, main_menu, quit };

void carry_out(int item) {
    switch (item) {
    case options:
        run_option_menu();
        ui::show_menu(game_menu);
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
        services::show_high_scores(data::leapstone_high_scores_title, services::game_leapstone, false, 0);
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

void run_leapstone_menu() { ui::run_game_menu(game_menu, main_menu, state.main_menu_highlight, carry_out); }

}  // namespace leapstone
