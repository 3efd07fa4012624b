// echoette_menu.cpp: the Echoette menu (menu 5) and its difficulty menu (menu 6).
#include "games/echoette/echoette_menu.h"

#include "data/echoette_texts.h"
#include "games/echoette/echoette_play.h"
#include "games/echoette/echoette_state.h"
#include "games/game_menu.h"
#include "ui/menu_loop.h"
#include "ui/menus.h"
#include "ui/message_box.h"

namespace echoette {

namespace {

// Numbered from 1, the item numbers carry_out receives; unscoped so that they compare with its int
// directly.
enum DifficultyItem : int { clues = 1, buttons, interval, back };

// An answer other than 1 to 3 leaves the clue mode as it was.
void choose_clues() {
    switch (ui::message_box(data::echoette_clues_question, data::echoette_clues_buttons)) {
    case 1: state.clue_mode = ClueMode::both; break;
    case 2: state.clue_mode = ClueMode::visual; break;
    case 3: state.clue_mode = ClueMode::audio; break;
    default: break;
    }
}

void choose_button_count() {
    const int button = ui::message_box(data::echoette_buttons_question, data::echoette_buttons_buttons);
    // Answers count from 1 and the stored index from 0, so answer 4 stores 3; an answer outside
    // the range keeps the earlier choice.
    if (button >= 1 && button <= 4) state.button_count_index = uint16_t(button - 1);
}

void choose_interval() {
    const int button = ui::message_box(data::echoette_interval_question, data::echoette_interval_buttons);
    // Bounded by interval_count, the size of interval_table, so the stored index always names a
    // row: answer 2 stores 1, the row {72, 36}.
    if (button >= 1 && button <= interval_count) state.interval_index = uint16_t(button - 1);
}

void run_difficulty_menu() {
    const auto carry_out = [](int item) {
        switch (item) {
        case clues: choose_clues(); break;
        case buttons: choose_button_count(); break;
        case interval: choose_interval(); break;
        default: break;
        }
        // Each choice returns to this menu, so several settings can be changed in one visit;
        // leaving is left to the back item handed to run_menu_loop.
        return ui::AfterItem::stay;
    };
    ui::run_menu_loop(ui::MenuId::echoette_difficulty, back, state.difficulty_menu_highlight, carry_out,
                      {.show = nullptr, .release_ok_after_every_answer = true});
}

// Only the screen items carry a function to run; the other rows name just their kind.
constexpr games::GameMenuItem items[] = {
    {games::ItemKind::screen, run_difficulty_menu},
    {games::ItemKind::help},
    {games::ItemKind::screen, run_play_screen},
    {games::ItemKind::high_scores},
    {games::ItemKind::main_menu},
    {games::ItemKind::quit},
};
constexpr games::GameMenu menu{.menu = ui::MenuId::echoette,
                               .help_page = ui::HelpPage::echoette,
                               .game = services::game_echoette,
                               .high_scores_title = data::echoette_high_scores_title,
                               .items = items};

}  // namespace

// This menu's highlight is a separate field from the difficulty menu's, so moving in one does not
// disturb the other.
games::GameMenuExit run_echoette_menu() { return games::run_game_menu(menu, state.main_menu_highlight); }

}  // namespace echoette
