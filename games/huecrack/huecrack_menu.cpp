// huecrack_menu.cpp: the Huecrack menu (menu 3) and its items.
#include "games/huecrack/huecrack_menu.h"

#include "data/huecrack_texts.h"
#include "data/messages.h"
#include "games/huecrack/huecrack_options.h"
#include "games/huecrack/huecrack_play.h"
#include "games/huecrack/huecrack_saved_games.h"
#include "games/huecrack/huecrack_state.h"
#include "shell/game_menu.h"
#include "ui/menus.h"
#include "ui/message_box.h"

namespace huecrack {

namespace {

constexpr int game_menu = 3;
constexpr int help_page = 1;


void save_current_game() {
    if (game.game_in_progress) save_huecrack_game();
    else ui::message_box(data::huecrack_nothing_to_save, data::oops_button);
}

constexpr shell::GameMenuItem items[] = {
    {shell::ItemKind::own, run_huecrack_options},
    {shell::ItemKind::help},
    {shell::ItemKind::screen, play_huecrack},
    {shell::ItemKind::dialog, load_huecrack_game},
    {shell::ItemKind::dialog, save_current_game},
    {shell::ItemKind::high_scores},
    {shell::ItemKind::main_menu},
    {shell::ItemKind::quit},
};
constexpr shell::GameMenu menu{game_menu, help_page, data::huecrack_high_scores_title, items};

}  // namespace

void run_huecrack_menu() { shell::run_game_menu(menu, main_menu_highlight); }

}  // namespace huecrack
