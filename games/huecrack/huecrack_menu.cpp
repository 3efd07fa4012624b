// huecrack_menu.cpp: the Huecrack menu (menu 3) and its items.
#include "games/huecrack/huecrack_menu.h"

#include "data/huecrack_texts.h"
#include "data/messages.h"
#include "games/game_menu.h"
#include "games/huecrack/huecrack_options.h"
#include "games/huecrack/huecrack_play.h"
#include "games/huecrack/huecrack_saved_games.h"
#include "games/huecrack/huecrack_state.h"
#include "ui/menus.h"
#include "ui/message_box.h"

namespace huecrack {

namespace {

// Saving needs a game in progress; before the first one, or after one has ended, the player gets a
// message instead.
void save_current_game() {
    if (state.game.game_in_progress) save_huecrack_game();
    else ui::message_box(data::huecrack_nothing_to_save, data::oops_button);
}

// The position is the item number, so the order must match the lines of the Huecrack menu:
// play_huecrack is item 3 and the way back is item 7.
constexpr games::GameMenuItem items[] = {
    {games::ItemKind::own, run_huecrack_options},
    {games::ItemKind::help},
    {games::ItemKind::screen, play_huecrack},
    {games::ItemKind::dialog, load_huecrack_game},
    {games::ItemKind::dialog, save_current_game},
    {games::ItemKind::high_scores},
    {games::ItemKind::main_menu},
    {games::ItemKind::quit},
};
// items is a span that refers to the array above without copying it; both last for the whole run.
constexpr games::GameMenu menu{.menu = ui::MenuId::huecrack,
                               .help_page = ui::HelpPage::huecrack,
                               .game = services::game_huecrack,
                               .high_scores_title = data::huecrack_high_scores_title,
                               .items = items};

}  // namespace

// The highlight is passed by reference and lives in the state, so the next visit opens on the item
// last used.
games::GameMenuExit run_huecrack_menu() { return games::run_game_menu(menu, state.main_menu_highlight); }

}  // namespace huecrack
