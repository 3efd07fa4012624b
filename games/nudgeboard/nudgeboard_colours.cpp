// nudgeboard_colours.cpp: the Nudgeboard colour menu with its samples and check mark.
#include "games/nudgeboard/nudgeboard_colours.h"

#include <cstring>

#include "data/menu_texts.h"
#include "games/nudgeboard/nudgeboard_state.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/screen.h"

namespace nudgeboard {

namespace {

constexpr int game_menu = 9;
constexpr int colour_menu = 10;
constexpr int colour_items = 8;
constexpr int mix_item = 9;
constexpr int return_item = 10;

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
            ui::image_attribute(ui::work_image, column, row) = uint8_t(0x70 | (k - 1));
    }
    ui::mouse_hide();
    ui::present_screen(ui::work_image);
    ui::mouse_show();
}

}  // namespace

void run_colour_menu() {
    const int16_t caller_choice = ui::menu_choice;
    ui::menu_choice = state.colour_menu_highlight;
    show_colour_menu();
    int16_t before = ui::menu_choice;
    for (;;) {
        before = ui::menu_choice;
        ui::run_menu();
        const int item = ui::menu_choice;
        if (item <= 0 || item == return_item) break;
        if (item > mix_item) continue;
        set_last_character(state.tile_colour + 1, ' ');
        state.tile_colour = uint16_t(item - 1);
        set_last_character(item, '\xFB');
        ui::release_ok_button();
    }
    if (ui::menu_choice == -1) ui::menu_choice = before;
    state.colour_menu_highlight = ui::menu_choice;
    ui::menu_choice = caller_choice;
    ui::show_menu(game_menu);
}

}  // namespace nudgeboard
