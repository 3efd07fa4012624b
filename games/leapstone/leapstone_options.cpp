// leapstone_options.cpp: board size and board colour of the Leapstone.
#include "games/leapstone/leapstone_options.h"

#include "data/leapstone_texts.h"
#include "games/leapstone/leapstone_state.h"
#include "ui/menu_loop.h"
#include "ui/menus.h"
#include "ui/message_box.h"

namespace leapstone {

namespace {

// Lets the player change the Leapstone board size and colour. The option menu and the colour menu
// both run in the shared menu loop, which hands each answered item to a lambda here. The choices
// go into the shared game state: a new size ends the game in progress, a new colour leaves it
// running.
constexpr int colour_items = 6;
constexpr int colour_return_item = 7;

enum OptionItem : int { dimensions = 1, colours, option_return };

void choose_size() {
    const int button = ui::message_box(data::leapstone_size_question, data::leapstone_size_buttons);
    // Buttons 1 to 4 give size indexes 0 to 3, so button 3 means index 2, a 12 x 12 board.
    if (button < 1 || button > 4) return;
    const uint16_t size_index = uint16_t(button - 1);
    // Picking the present size again must not wipe the game.
    if (size_index == state.board_size_index) return;
    state.board_size_index = size_index;
    state.in_progress = 0;
    fill_with_pegs(state.peg_board);
    // Keep the selected cell on the new board, as near to where it was as it can be.
    const int last = state.size() - 1;
    // Going from 14 x 14 to 8 x 8, last is 7: column 11 becomes 7, row 5 stays.
    if (state.cursor_column > last) state.cursor_column = uint16_t(last);
    if (state.cursor_row > last) state.cursor_row = uint16_t(last);
}

void run_colour_menu() {
    const auto choose_colour = [](int item) {
        // The old mark is found from board_colour, so it is cleared before the new colour is
        // stored.
        ui::set_item_mark(ui::MenuId::leapstone_colours, state.board_colour + 1, ' ');
        state.board_colour = uint16_t(item - 1);
        ui::set_item_mark(ui::MenuId::leapstone_colours, item, ui::check_mark);
        ui::release_ok_button();
        return ui::AfterItem::stay;
    };
    ui::run_menu_loop(ui::MenuId::leapstone_colours, colour_return_item, state.colour_menu_highlight, choose_colour,
                      {.show = [] { ui::show_colour_menu(ui::MenuId::leapstone_colours, colour_items, 1); },
                       .release_ok_after_every_answer = false});
}

}  // namespace

void run_option_menu() {
    const auto carry_out = [](int item) {
        if (item == dimensions) {
            choose_size();
        } else if (item == colours) {
            run_colour_menu();
            ui::show_menu(ui::MenuId::leapstone_options);
        }
        return ui::AfterItem::stay;
    };
    ui::run_menu_loop(ui::MenuId::leapstone_options, option_return, state.option_menu_highlight, carry_out,
                      {.show = nullptr, .release_ok_after_every_answer = true});
}

}  // namespace leapstone
