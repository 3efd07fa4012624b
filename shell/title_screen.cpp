// title_screen.cpp: the main menu with the two side panels.
#include "shell/shell.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace shell {

void show_title_screen() {
    ui::draw_menu(ui::MenuId::main);
    // The box starts one column left of its 15-character texts and one row above them; texts of
    // another length would need another width.
    ui::draw_shadow_box(3, 11, 17, 4, 0x1E, &ui::state.work_image);
    ui::put_text(4, 12, 0x5F, "    Tangloo    ", &ui::state.work_image);
    ui::put_text(4, 13, 0x5F, "  Version 2.7  ", &ui::state.work_image);
    ui::draw_shadow_box(59, 11, 17, 4, 0x1E, &ui::state.work_image);
    ui::put_text(60, 12, 0x5F, "   ShareWare   ", &ui::state.work_image);
    ui::put_text(60, 13, 0x5F, "    Version    ", &ui::state.work_image);
}

// The picture is composed before the mouse is hidden, so the pointer is gone only while the
// finished image is put on the screen.
void present_title_screen() {
    show_title_screen();
    ui::mouse_hide();
    ui::present_screen(ui::state.work_image);
    ui::mouse_show();
}

}  // namespace shell
