// nudgeboard_menu.cpp: the Nudgeboard menu (menu 9) and its items.
#include "games/nudgeboard/nudgeboard_menu.h"

#include "data/nudgeboard_texts.h"
#include "games/game_menu.h"
#include "games/nudgeboard/nudgeboard_colours.h"
#include "games/nudgeboard/nudgeboard_play.h"
#include "games/nudgeboard/nudgeboard_state.h"
#include "ui/menus.h"
#include "ui/message_box.h"

namespace nudgeboard {

namespace {

// Ties the Nudgeboard menu together: a constant table pairs the colour menu, the size question and
// the play screen with their items, and the shared runner works through it, while a changed size
// ends the game in progress.
void choose_size() {
    const int button = ui::message_box(data::nudgeboard_size_question, data::nudgeboard_size_buttons);
    // Button 2 gives index 1, a 4 x 4 board; an answer outside 1 to 4 changes nothing.
    if (button < 1 || button > 4) return;
    const uint16_t size_index = uint16_t(button - 1);
    // The same size again keeps the running game.
    if (size_index == state.size_index) return;
    state.size_index = size_index;
    // The next play screen builds a fresh ordered board.
    state.in_progress = 0;
    // Without this the old tiles would still pass for a built board, and draw_board would not make
    // a new one.
    clear_board(state.board);
}

constexpr games::GameMenuItem items[] = {
    {games::ItemKind::screen, run_colour_menu},
    {games::ItemKind::dialog, choose_size},
    {games::ItemKind::help},
    {games::ItemKind::screen, run_play_screen},
    {games::ItemKind::high_scores},
    {games::ItemKind::main_menu},
    {games::ItemKind::quit},
};
constexpr games::GameMenu menu{.menu = ui::MenuId::nudgeboard,
                               .help_page = ui::HelpPage::nudgeboard,
                               .game = services::game_nudgeboard,
                               .high_scores_title = data::nudgeboard_high_scores_title,
                               .items = items};

}  // namespace

games::GameMenuExit run_nudgeboard_menu() { return games::run_game_menu(menu, state.main_menu_highlight); }

}  // namespace nudgeboard
