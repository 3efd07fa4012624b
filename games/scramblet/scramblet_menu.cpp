// scramblet_menu.cpp: the Scramblet menu (menu 7) and its options menu (menu 8).
#include "games/scramblet/scramblet_menu.h"

#include "data/scramblet_texts.h"
#include "games/game_menu.h"
#include "games/scramblet/scramblet_play.h"
#include "games/scramblet/scramblet_state.h"
#include "ui/menu_loop.h"
#include "ui/menus.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"

namespace scramblet {

namespace {

// Connects the game's menu and options menu to the shared state and the play screen.
// games::run_game_menu works from the items table, whose first entry opens the options loop and
// whose third starts play. The options loop writes the mode and word size into the shared state.
// The play code reads the mode at each key or click, but the word size only when it deals.
constexpr int word_size_item = 7;
constexpr int return_item = 8;

// Items 1 to 6 stand for modes 0 to 5, so item 4 selects timed_one_at_a_time (3). The old mark
// goes first: when the current mode is chosen again, the reverse order would leave it unmarked.
void choose_mode(int item) {
    const int old_item = int(state.game_mode) + 1;
    ui::set_item_mark(ui::MenuId::scramblet_options, old_item, ' ');
    ui::set_item_mark(ui::MenuId::scramblet_options, item, ui::check_mark);
    state.game_mode = GameMode(item - 1);
}

// Buttons 1 to 5 become sizes 0 to 4: the third gives 2, six-letter words, and the fifth
// variable_word_size. Other results keep the old size.
void choose_word_size() {
    const int button = ui::message_box(data::scramblet_word_size_question, data::scramblet_word_size_buttons);
    if (button >= 1 && button <= 5) state.word_size = uint16_t(button - 1);
}

void run_options_menu() {
    ui::run_menu_loop(ui::MenuId::scramblet_options, return_item, state.options_menu_highlight, [](int item) {
        if (item <= mode_count)
            choose_mode(item);
        else if (item == word_size_item)
            choose_word_size();
        ui::release_ok_button();
        return ui::AfterItem::stay;
    });
}

constexpr games::GameMenuItem items[] = {
    {games::ItemKind::screen, run_options_menu},
    {games::ItemKind::help},
    {games::ItemKind::screen, run_play_screen},
    {games::ItemKind::high_scores},
    {games::ItemKind::main_menu},
    {games::ItemKind::quit},
};
constexpr games::GameMenu menu{.menu = ui::MenuId::scramblet,
                               .help_page = ui::HelpPage::scramblet,
                               .game = services::game_scramblet,
                               .high_scores_title = data::scramblet_high_scores_title,
                               .items = items};

}  // namespace

games::GameMenuExit run_scramblet_menu() { return games::run_game_menu(menu, state.main_menu_highlight); }

}  // namespace scramblet
