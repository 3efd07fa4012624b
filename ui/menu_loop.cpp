// menu_loop.cpp: the loop a game menu and its option menus follow around run_menu.
#include "ui/menu_loop.h"

#include "ui/menus.h"
#include "ui/ui_state.h"

namespace ui {

// Lends state.menu_choice to one menu while its loop runs, then hands back the caller's value and
// keeps the menu's own highlight for next time.
void run_menu_loop(data::MenuId menu, int leave_item, int16_t& remembered_highlight,
                   const std::function<AfterItem(int item)>& carry_out, const MenuLoopStyle& style) {
    const int16_t caller_choice = state.menu_choice;
    state.menu_choice = remembered_highlight;
    if (style.show) style.show();
    else show_menu(menu);
    int16_t shown_before = state.menu_choice;
    int answer = 0;
    for (;;) {
        shown_before = state.menu_choice;
        answer = run_menu();
        if (style.release_ok_after_every_answer) release_ok_button();
        if (answer <= 0 || answer == leave_item) break;
        if (carry_out(answer) == AfterItem::leave) break;
    }
    // Has to come before the highlight is remembered: after Esc, menu_choice holds menu_escaped,
    // which is no item to highlight at the next showing.
    if (answer == menu_escaped) state.menu_choice = shown_before;
    remembered_highlight = state.menu_choice;
    state.menu_choice = caller_choice;
}

}  // namespace ui
