// menu_loop.cpp: the loop a game menu and its option menus follow around run_menu.
#include "ui/menu_loop.h"

#include "ui/menus.h"

namespace ui {

void run_menu_loop(int menu, int leave_item, int16_t& remembered_highlight,
                   const std::function<AfterItem(int item)>& carry_out) {
    const int16_t caller_choice = menu_choice;
    menu_choice = remembered_highlight;
    show_menu(menu);
    int16_t before = menu_choice;
    for (;;) {
        before = menu_choice;
        run_menu();
        if (menu_choice <= 0 || menu_choice == leave_item) break;
        if (carry_out(menu_choice) == AfterItem::leave) break;
    }
    if (menu_choice == -1) menu_choice = before;
    remembered_highlight = menu_choice;
    menu_choice = caller_choice;
}

}  // namespace ui
