// echoette_menu.cpp: the Echoette menu (menu 5) and its difficulty menu (menu 6).
#include "games/echoette/echoette_menu.h"

#include "data/echoette_texts.h"
#include "games/echoette/echoette_play.h"
#include "games/echoette/echoette_state.h"
#include "games/game_menu.h"
#include "ui/menus.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"

namespace echoette {

namespace {

constexpr int game_menu = 5;
constexpr int difficulty_menu = 6;
constexpr int help_page = 2;

// The values are the 1-based choices compared with ui::state.menu_choice, so they must follow the
// order of the menu's lines.
enum DifficultyItem : int { clues = 1, buttons, interval, back };

// The answers don't follow the numbers of ClueMode: the first button means both, which is 2, so a
// plain subtraction would pick the wrong mode. Any other answer keeps the present mode.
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
    // Answers 1 to 4 become index 0 to 3, which button_count_for_index turns into 4, 6, 8 or 10
    // buttons. Other answers change nothing.
    if (button >= 1 && button <= 4) state.button_count_index = uint16_t(button - 1);
}

void choose_interval() {
    const int button = ui::message_box(data::echoette_interval_question, data::echoette_interval_buttons);
    // The upper bound is the table's size, so the stored index always fits interval_table.
    if (button >= 1 && button <= interval_count) state.interval_index = uint16_t(button - 1);
}

void run_difficulty_menu() {
    // Both menus share ui::state.menu_choice, so the caller's value is put aside here and put back
    // at the end.
    const int16_t caller_choice = ui::state.menu_choice;
    ui::state.menu_choice = state.difficulty_menu_highlight;
    ui::show_menu(difficulty_menu);
    for (;;) {
        // Taken on every round, before run_menu can overwrite the choice with -1.
        const int16_t before = ui::state.menu_choice;
        ui::run_menu();
        ui::release_ok_button();
        if (ui::state.menu_choice == -1) {
            ui::state.menu_choice = before;  // Esc keeps the highlight that was shown
            break;
        }
        if (ui::state.menu_choice == 0 || ui::state.menu_choice == back) break;
        switch (ui::state.menu_choice) {
        case clues: choose_clues(); break;
        case buttons: choose_button_count(); break;
        case interval: choose_interval(); break;
        default: break;
        }
    }
    // The highlight must be stored before the next line replaces the choice with the caller's.
    // Leaving through the last line stores 4, so that line is highlighted next time.
    state.difficulty_menu_highlight = ui::state.menu_choice;
    ui::state.menu_choice = caller_choice;
}

// Only the two screen entries carry a function of this game; the others name just a kind and leave
// the work to games::run_game_menu.
constexpr games::GameMenuItem items[] = {
    {games::ItemKind::screen, run_difficulty_menu},
    {games::ItemKind::help},
    {games::ItemKind::screen, run_play_screen},
    {games::ItemKind::high_scores},
    {games::ItemKind::main_menu},
    {games::ItemKind::quit},
};
constexpr games::GameMenu menu{game_menu, help_page, data::echoette_high_scores_title, items};

}  // namespace

games::GameMenuExit run_echoette_menu() { return games::run_game_menu(menu, state.main_menu_highlight); }

}  // namespace echoette
