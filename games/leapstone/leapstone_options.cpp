// leapstone_options.cpp: board size and board colour of the Leapstone.
#include "games/leapstone/leapstone_options.h"

#include <cstring>

#include "data/leapstone_texts.h"
#include "data/menu_texts.h"
#include "games/leapstone/leapstone_state.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace leapstone {

namespace {

constexpr int option_menu = 12;
constexpr int colour_menu = 13;
constexpr int colour_items = 6;
constexpr int colour_return_item = 7;

enum OptionItem : int { dimensions = 1, colours, option_return };

void choose_size() {
    const int button = ui::message_box(data::leapstone_size_question, data::leapstone_size_buttons);
    if (button < 1 || button > 4) return;
    const uint16_t size_index = uint16_t(button - 1);
    if (size_index == state.board_size_index) return;
    state.board_size_index = size_index;
    state.in_progress = 0;
    fill_with_pegs(state.peg_board);
    // Keep the selected cell on the new board, as near to where it was as it can be.
    const int last = state.size() - 1;
    if (state.cursor_column > last) state.cursor_column = uint16_t(last);
    if (state.cursor_row > last) state.cursor_row = uint16_t(last);
}

// The check mark is the last character of an item's text.
void set_last_character(int item, char character) {
    const int first = data::menu_table[colour_menu].first;
    const int last = int(std::strlen(ui::menu_text(first + item))) - 1;
    ui::patch_menu_item(colour_menu, item, last, &character, 1);
}

void show_colour_menu() {
    ui::draw_menu(colour_menu);
    for (int k = 1; k <= colour_items; ++k) {
        const int row = ui::menu_first_row + k - 1;
        for (int column = ui::menu_bar_column + 6; column <= ui::menu_bar_column + 7; ++column)
            ui::image_attribute(ui::work_image, column, row) = uint8_t(0x70 | k);
    }
    ui::mouse_hide();
    ui::present_screen(ui::work_image);
    ui::mouse_show();
}

void run_colour_menu() {
    const int16_t caller_choice = ui::menu_choice;
    ui::menu_choice = state.colour_menu_highlight;
    show_colour_menu();
    int16_t before = ui::menu_choice;
    for (;;) {
        before = ui::menu_choice;
        ui::run_menu();
        const int item = ui::menu_choice;
        if (item <= 0 || item >= colour_return_item) break;
        set_last_character(state.board_colour + 1, ' ');
        state.board_colour = uint16_t(item - 1);
        set_last_character(item, '\xFB');
        ui::release_ok_button();
    }
    if (ui::menu_choice == -1) ui::menu_choice = before;
    state.colour_menu_highlight = ui::menu_choice;
    ui::menu_choice = caller_choice;
}

}  // namespace

void run_option_menu() {
    const int16_t caller_choice = ui::menu_choice;
    ui::menu_choice = state.option_menu_highlight;
    ui::show_menu(option_menu);
    int16_t before = ui::menu_choice;
    for (;;) {
        before = ui::menu_choice;
        ui::run_menu();
        ui::release_ok_button();
        const int item = ui::menu_choice;
        if (item <= 0 || item == option_return) break;
        if (item == dimensions) {
            choose_size();
        } else if (item == colours) {
            run_colour_menu();
            ui::menu_choice = colours;
            ui::show_menu(option_menu);
        }
    }
    if (ui::menu_choice == -1) ui::menu_choice = before;
    state.option_menu_highlight = ui::menu_choice;
    ui::menu_choice = caller_choice;
}

}  // namespace leapstone
