// leapstone_menu.cpp: the Leapstone menu (menu 11) and its items.
#include "games/leapstone/leapstone_menu.h"

#include "data/leapstone_texts.h"
#include "games/game_menu.h"
#include "games/leapstone/leapstone_options.h"
#include "games/leapstone/leapstone_play.h"
#include "games/leapstone/leapstone_state.h"
#include "ui/menus.h"
#include "ui/message_box.h"

namespace leapstone {

namespace {

// Describes the Leapstone menu as a constant table of items and hands it to the shared game-menu
// runner; the option menu and the play screen come with a function of this game, the other entries
// carry a kind alone.
constexpr games::GameMenuItem items[] = {
    {games::ItemKind::screen, run_option_menu},
    {games::ItemKind::help},
    {games::ItemKind::screen, run_play_screen},
    {games::ItemKind::high_scores},
    {games::ItemKind::main_menu},
    {games::ItemKind::quit},
};
constexpr games::GameMenu menu{.menu = ui::MenuId::leapstone,
                               .help_page = ui::HelpPage::leapstone,
                               .game = services::game_leapstone,
                               .high_scores_title = data::leapstone_high_scores_title,
                               .items = items};

}  // namespace

// The highlight lives in the game state, so reset_state puts it back to 0 with the rest.
games::GameMenuExit run_leapstone_menu() { return games::run_game_menu(menu, state.main_menu_highlight); }

}  // namespace leapstone
