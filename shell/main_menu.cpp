// main_menu.cpp: the main menu loop, its dispatch table and the sound switch.
#include <array>

#include "games/echoette/echoette_menu.h"
#include "games/huecrack/huecrack_menu.h"
#include "games/jigsaw/jigsaw_menu.h"
#include "games/leapstone/leapstone_menu.h"
#include "games/nudgeboard/nudgeboard_menu.h"
#include "games/scramblet/scramblet_menu.h"
#include "services/documentation.h"
#include "services/sound.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/screen.h"

namespace shell {
namespace {

constexpr int sound_item = 8;
constexpr int sound_string = 8;  // "[T]urn Sound Off" in the menu-text block

// A game menu or service that covered the main menu leaves it to be redrawn here.
template <games::GameMenuExit (*run_game_menu)()>
void enter_game() {
    if (run_game_menu() == games::GameMenuExit::quit) shut_down();
    present_title_screen();
}

void read_documentation() {
    if (services::view_documentation()) present_title_screen();
}

void print_documentation() {
    if (services::print_documentation()) present_title_screen();
}

void quit_from_main_menu() {
    confirm_quit();
    ui::release_ok_button();
}

// Main-menu items 1 to 11.
constexpr std::array<void (*)(), 11> main_menu_actions = {
    show_program_information,
    enter_game<jigsaw::run_jigsaw_menu>,
    enter_game<huecrack::run_huecrack_menu>,
    enter_game<echoette::run_echoette_menu>,
    enter_game<scramblet::run_scramblet_menu>,
    enter_game<leapstone::run_leapstone_menu>,
    enter_game<nudgeboard::run_nudgeboard_menu>,
    toggle_sound,
    read_documentation,
    print_documentation,
    quit_from_main_menu,
};

}  // namespace

void toggle_sound() {
    const int row = ui::menu_first_row + sound_item - 1;
    ui::mouse_hide();
    ui::toggle_background(ui::menu_bar_column, row, ui::menu_bar_width, 0x70, nullptr);
    services::sound_on ^= 1;
    char* text = ui::menu_text(sound_string);
    if (services::sound_on) {
        text[14] = 'f';
        text[15] = 'f';
    } else {
        text[14] = 'n';
        text[15] = ' ';
        services::stop_sound();
    }
    ui::put_char(ui::menu_bar_column + 14, row, 0x7F, uint8_t(text[14]), nullptr);
    ui::put_char(ui::menu_bar_column + 15, row, 0x7F, uint8_t(text[15]), nullptr);
    ui::toggle_background(ui::menu_bar_column, row, ui::menu_bar_width, 0x70, nullptr);
    ui::mouse_show();
}

void run_main_menu() {
    for (;;) {
        ui::run_menu();
        const int choice = ui::menu_choice;
        if (choice >= 1 && choice <= int(main_menu_actions.size())) main_menu_actions[size_t(choice - 1)]();
    }
}

}  // namespace shell
