// nudgeboard_colours.cpp: the Nudgeboard colour menu with its samples and check mark.
#include "games/nudgeboard/nudgeboard_colours.h"

#include "games/nudgeboard/nudgeboard_state.h"
#include "ui/input.h"
#include "ui/menu_loop.h"
#include "ui/menus.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace nudgeboard {

namespace {

// Runs the Nudgeboard colour menu, moving the check mark and storing the choice in the shared
// state, then puts the game's own menu back.
constexpr int colour_items = 8;
constexpr int mix_item = 9;
constexpr int return_item = 10;

}  // namespace

void run_colour_menu() {
    const auto choose_colour = [](int item) {
        // Items 1 to 9 are colours 0 to 8, the mix being 8; the return item must not be stored as
        // one.
        if (item > mix_item) return ui::AfterItem::stay;
        // This needs the old tile_colour, so it comes before the assignment.
        ui::set_item_mark(ui::MenuId::nudgeboard_colours, state.tile_colour + 1, ' ');
        state.tile_colour = uint16_t(item - 1);
        ui::set_item_mark(ui::MenuId::nudgeboard_colours, item, ui::check_mark);
        ui::release_ok_button();
        return ui::AfterItem::stay;
    };
    ui::run_menu_loop(ui::MenuId::nudgeboard_colours, return_item, state.colour_menu_highlight, choose_colour,
                      {.show = [] { ui::show_colour_menu(ui::MenuId::nudgeboard_colours, colour_items, 0); },
                       .release_ok_after_every_answer = false});
    ui::show_menu(ui::MenuId::nudgeboard);
}

}  // namespace nudgeboard
