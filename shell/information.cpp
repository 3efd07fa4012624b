// information.cpp: the Program Information screen.
#include <array>
#include <cstring>

#include "shell/shell.h"
#include "shell/shell_state.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace shell {
namespace {

// Composes a page of centred text with an Ok button in work_image, shows it in one go and waits
// for the button or its keys. The texts take one row each from row 3, so these seventeen end on
// row 19, just above the button's box. Either way out composes the title screen afresh, as
// work_image was overwritten here.
constexpr std::array<const char*, 17> information_lines = {
    "Tangloo  Version 2.7",
    "",
    "Six puzzle games behind one menu:",
    "Jigsaw, Huecrack, Echoette, Scramblet, Leapstone and Nudgeboard.",
    "",
    "Every game keeps its five best results, with the players' names,",
    "in the file HISCORES, written when you quit through the menus.",
    "",
    "Use the arrow keys and Enter, the highlighted letters, or the mouse:",
    "a left click highlights an item, a second click or a right click",
    "chooses it. Esc or the Ok button leaves a game's menu.",
    "",
    "The manual is the file GAMEDOCS.DOC: read it or print it",
    "from the main menu.",
    "",
    "Tangloo is shareware. If you enjoy it, pass it on to a friend.",
    "",
};

}  // namespace

void show_program_information() {
    ui::fill_backdrop(ui::state.work_image, 0x4C);
    ui::draw_shadow_box(3, 1, 74, 23, 0x1E, &ui::state.work_image);
    for (size_t i = 0; i < information_lines.size(); ++i) {
        const char* line = information_lines[i];
        // Centred about column 39: the 20 characters of the first text start at 39 - 10 = 29. An
        // empty text still uses up its row.
        ui::put_text(39 - int(std::strlen(line)) / 2, 3 + int(i), 0x1F, line, &ui::state.work_image);
    }
    ui::draw_double_box(36, 20, 8, 3, 0x1E, &ui::state.work_image);
    ui::put_char(39, 21, 0x15, 'O', &ui::state.work_image);
    ui::put_char(40, 21, 0x1F, 'k', &ui::state.work_image);
    ui::mouse_hide();
    ui::present_screen(ui::state.work_image);
    ui::mouse_show();

    for (;;) {
        ui::read_mouse_state();
        // Columns 36 to 43 and rows 20 to 22 are the 8 by 3 box drawn above; the two must move
        // together.
        if (ui::state.mouse.buttons & ui::button_left && ui::state.mouse.column >= 36 && ui::state.mouse.column <= 43 &&
            ui::state.mouse.row >= 20 && ui::state.mouse.row <= 22) {
            ui::mouse_hide();
            ui::invert_button(36, 8, 20);
            ui::mouse_show();
            ui::wait_mouse_release();
            break;
        }
        // With no key waiting, the loop goes back to the mouse instead of on to read_key.
        if (ui::key_ready() == 0) continue;
        const uint8_t character = ui::fold_upper(uint8_t(ui::read_key()));
        if (character == ui::char_enter || character == 'O') {
            ui::mouse_hide();
            ui::invert_button(36, 8, 20);
            ui::mouse_show();
            break;
        }
    }
    present_title_screen();
}

}  // namespace shell
