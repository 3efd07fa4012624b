// game_menu.cpp: the loop every game menu follows.
#include "shell/shell.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/screen.h"

namespace ui {

// Borrows the shared menu_choice for the length of one menu: the caller's value is set aside, the
// remembered highlight is loaded before show_menu, and the caller's value returns at the end. In
// between, run_menu reports each choice through it, until zero, a negative value or main_menu_item
// ends the loop.
void run_game_menu(int menu, int main_menu_item, int16_t& remembered_highlight,
                   const std::function<void(int item)>& carry_out) {
    const int16_t caller_choice = menu_choice;
    menu_choice = remembered_highlight;
    show_menu(menu);
    int16_t before = menu_choice;
    for (;;) {
        before = menu_choice;
        run_menu();
        if (menu_choice <= 0 || menu_choice == main_menu_item) break;
        carry_out(menu_choice);
    }
    // Esc reports -1, which is no highlight to remember, so the value from before that run is
    // kept.
    if (menu_choice == -1) menu_choice = before;
    remembered_highlight = menu_choice;
    menu_choice = caller_choice;
    shell::show_title_screen();
    mouse_hide();
    present_screen(work_image);
    mouse_show();
}

}  // namespace ui
