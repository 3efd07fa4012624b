// menu_loop.cpp: the loop a game menu and its option menus follow around run_menu.
#include "ui/menu_loop.h"

#include "ui/menus.h"
#include "ui/ui_state.h"

namespace ui {

// Wraps repeated run_menu calls, with state.menu_choice as the channel in both directions: it
// carries the highlight in and the chosen item out. It is therefore loaded before the menu is
// drawn, and the caller's own value is kept aside meanwhile.
void run_menu_loop(int menu, int leave_item, int16_t& remembered_highlight,
                   const std::function<AfterItem(int item)>& carry_out, const std::function<void()>& show) {
    const int16_t caller_choice = state.menu_choice;
    state.menu_choice = remembered_highlight;
    if (show) show();
    else show_menu(menu);
    int16_t before = state.menu_choice;
    for (;;) {
        // Taken anew on each pass, as carrying out an item can change it. If the pass starts on
        // item 3 and the arrows go to 5, Esc gives back 3.
        before = state.menu_choice;
        run_menu();
        if (state.menu_choice <= 0 || state.menu_choice == leave_item) break;
        if (carry_out(state.menu_choice) == AfterItem::leave) break;
    }
    if (state.menu_choice == -1) state.menu_choice = before;
    remembered_highlight = state.menu_choice;
    state.menu_choice = caller_choice;
}

}  // namespace ui
