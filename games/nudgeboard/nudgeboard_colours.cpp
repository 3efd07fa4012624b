// nudgeboard_colours.cpp: the Nudgeboard colour menu with its samples and check mark.
#include "games/nudgeboard/nudgeboard_colours.h"

#include "games/nudgeboard/nudgeboard_state.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace nudgeboard {

namespace {

constexpr int game_menu = 9;
constexpr int colour_menu = 10;
constexpr int colour_items = 8;
constexpr int mix_item = 9;
constexpr int return_item = 10;

}  // namespace

void run_colour_menu() {
    const int16_t caller_choice = ui::state.menu_choice;
    ui::state.menu_choice = state.colour_menu_highlight;
    ui::show_colour_menu(colour_menu, colour_items, 0);
    int16_t before = ui::state.menu_choice;
    for (;;) {
        before = ui::state.menu_choice;
        ui::run_menu();
        const int item = ui::state.menu_choice;
        if (item <= 0 || item == return_item) break;
        if (item > mix_item) continue;
        ui::set_item_mark(colour_menu, state.tile_colour + 1, ' ');
        state.tile_colour = uint16_t(item - 1);
        ui::set_item_mark(colour_menu, item, ui::check_mark);
        ui::release_ok_button();
    }
    if (ui::state.menu_choice == -1) ui::state.menu_choice = before;
    state.colour_menu_highlight = ui::state.menu_choice;
    ui::state.menu_choice = caller_choice;
    ui::show_menu(game_menu);
}

}  // namespace nudgeboard
