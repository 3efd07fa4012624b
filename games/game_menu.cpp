// game_menu.cpp: carrying out a game menu's items from its table.
#include "games/game_menu.h"

#include "services/high_scores.h"
#include "ui/menu_loop.h"
#include "ui/menus.h"
#include "ui/message_box.h"
#include "ui/quit_question.h"

namespace games {
namespace {

// Gives the 1-based number that the menu loop and carry_out use, so the entry at index 6 is item
// 7. A table without such an entry gives 0, which is no item's number.
int main_menu_item(const GameMenu& menu) {
    for (size_t i = 0; i < menu.items.size(); ++i)
        if (menu.items[i].kind == ItemKind::main_menu) return int(i) + 1;
    return 0;
}

// Numbers outside the table do nothing. exit is written only when "Quit?" is confirmed, the one
// case that leaves the loop from here.
ui::AfterItem carry_out(const GameMenu& menu, int item, GameMenuExit& exit) {
    if (item < 1 || item > int(menu.items.size())) return ui::AfterItem::stay;
    const GameMenuItem& entry = menu.items[size_t(item - 1)];
    switch (entry.kind) {
        case ItemKind::screen:
            // Called without a null check, here and for dialog and own, so entries of these three
            // kinds must have an action.
            entry.action();
            ui::show_menu(menu.menu);
            break;
        case ItemKind::dialog:
            entry.action();
            ui::release_ok_button();
            break;
        case ItemKind::own:
            entry.action();
            break;
        case ItemKind::help:
            ui::show_help_page(menu.help_page);
            ui::release_ok_button();
            break;
        case ItemKind::high_scores:
            services::show_high_scores(menu.high_scores_title, menu.game, false, 0);
            ui::release_ok_button();
            break;
        case ItemKind::quit:
            if (ui::quit_confirmed()) {
                exit = GameMenuExit::quit;
                return ui::AfterItem::leave;
            }
            ui::release_ok_button();
            break;
        // Nothing to do: run_menu_loop gets this item's number as an argument of its own.
        case ItemKind::main_menu:
            break;
    }
    return ui::AfterItem::stay;
}

}  // namespace

// Starts from main_menu, so any way out of the loop other than a confirmed quit reports that.
GameMenuExit run_game_menu(const GameMenu& menu, int16_t& remembered_highlight) {
    GameMenuExit exit = GameMenuExit::main_menu;
    ui::run_menu_loop(menu.menu, main_menu_item(menu), remembered_highlight,
                      [&](int item) { return carry_out(menu, item, exit); });
    return exit;
}

}  // namespace games
