// leapstone_options.cpp: board size and board colour of the Leapstone.
#include "games/leapstone/leapstone_options.h"

#include "data/leapstone_texts.h"
#include "games/leapstone/leapstone_state.h"
#include "ui/input.h"
#include "ui/menu_loop.h"
#include "ui/menus.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace leapstone {

namespace {

// Runs the option menu and, from it, the size question and the colour menu, writing the choices
// into the shared Leapstone state. Changing the size throws away the current game, while changing
// the colour leaves it alone. The menus communicate through the single ui::state.menu_choice, so
// the option menu saves its caller's value on entry, keeps its own highlight separately and puts
// the caller's value back on exit.
constexpr int option_menu = 12;
constexpr int colour_menu = 13;
constexpr int colour_items = 6;
constexpr int colour_return_item = 7;

enum OptionItem : int { dimensions = 1, colours, option_return };

void choose_size() {
    const int button = ui::message_box(data::leapstone_size_question, data::leapstone_size_buttons);
    if (button < 1 || button > 4) return;
    const uint16_t size_index = uint16_t(button - 1);
    // Choosing the current size again returns before anything is reset, so a game in progress
    // survives.
    if (size_index == state.board_size_index) return;
    state.board_size_index = size_index;
    state.in_progress = 0;
    fill_with_pegs(state.peg_board);
    // Keep the selected cell on the new board, as near to where it was as it can be.
    const int last = state.size() - 1;
    // Going from 14 x 14 to 8 x 8 makes last 7, so a cursor at column 13 moves to 7, while one at
    // column 5 stays.
    if (state.cursor_column > last) state.cursor_column = uint16_t(last);
    if (state.cursor_row > last) state.cursor_row = uint16_t(last);
}

void run_colour_menu() {
    const auto choose_colour = [](int item) {
        // The old mark has to be erased before board_colour changes, because its item number is
        // derived from it: colour 2 is marked on item 3.
        ui::set_item_mark(colour_menu, state.board_colour + 1, ' ');
        state.board_colour = uint16_t(item - 1);
        ui::set_item_mark(colour_menu, item, ui::check_mark);
        ui::release_ok_button();
        return ui::AfterItem::stay;
    };
    ui::run_menu_loop(colour_menu, colour_return_item, state.colour_menu_highlight, choose_colour,
                      [] { ui::show_colour_menu(colour_menu, colour_items, 1); });
}

}  // namespace

void run_option_menu() {
    const int16_t caller_choice = ui::state.menu_choice;
    ui::state.menu_choice = state.option_menu_highlight;
    ui::show_menu(option_menu);
    int16_t before = ui::state.menu_choice;
    for (;;) {
        // Remembers the highlight from before the menu ran, for the case where it ends with -1 and
        // no item.
        before = ui::state.menu_choice;
        ui::run_menu();
        ui::release_ok_button();
        const int item = ui::state.menu_choice;
        if (item <= 0 || item == option_return) break;
        if (item == dimensions) {
            choose_size();
        } else if (item == colours) {
            run_colour_menu();
            // The colour menu may have left another value in the shared choice, so it is set back
            // to the colours item before this menu is drawn again.
            ui::state.menu_choice = colours;
            ui::show_menu(option_menu);
        }
    }
    // Replacing -1 with the earlier choice keeps it out of the stored highlight. Both lines must
    // come before the caller's value is restored.
    if (ui::state.menu_choice == -1) ui::state.menu_choice = before;
    state.option_menu_highlight = ui::state.menu_choice;
    ui::state.menu_choice = caller_choice;
}

}  // namespace leapstone
