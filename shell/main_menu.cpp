// main_menu.cpp: the main menu loop, its dispatch table and the sound switch.
#include "games/echoette/echoette_menu.h"
#include "games/huecrack/huecrack_menu.h"
#include "games/jigsaw/jigsaw_menu.h"
#include "games/leapstone/leapstone_menu.h"
#include "games/nudgeboard/nudgeboard_menu.h"
#include "games/scramblet/scramblet_menu.h"
#include "services/documentation.h"
#include "services/services_state.h"
#include "services/sound.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace shell {
namespace {

// The main menu's items, numbered as the menu counts them.
enum class MainMenuItem : int {
    information = 1,
    jigsaw,
    huecrack,
    echoette,
    scramblet,
    // Leapstone is item 6 and Nudgeboard item 7, while services::Game has them as 5 and 4, so an
    // item number less 2 is not a game number.
    leapstone,
    nudgeboard,
    sound,
    read_documentation,
    print_documentation,
    quit,
};
constexpr int sound_item = int(MainMenuItem::sound);

// A game menu or service that covered the main menu leaves it to be redrawn here.
template <games::GameMenuExit (*run_game_menu)()>
void enter_game() {
    // shut_down does not return, so the title screen comes back only after the other exits.
    if (run_game_menu() == games::GameMenuExit::quit) shut_down();
    present_title_screen();
}

void read_documentation() {
    if (services::view_documentation()) present_title_screen();
}

void print_documentation() {
    if (services::print_documentation()) present_title_screen();
}

// confirm_quit comes back only after No, and the OK button must then be released before the menu
// runs again.
void quit_from_main_menu() {
    confirm_quit();
    ui::release_ok_button();
}

// The run pointer takes no arguments, which is why enter_game has the game's menu as a template
// parameter: each game gets a plain function of its own.
struct MainMenuAction {
    MainMenuItem item;
    void (*run)();
};
constexpr MainMenuAction main_menu_actions[] = {
    {.item = MainMenuItem::information, .run = show_program_information},
    {.item = MainMenuItem::jigsaw, .run = enter_game<jigsaw::run_jigsaw_menu>},
    {.item = MainMenuItem::huecrack, .run = enter_game<huecrack::run_huecrack_menu>},
    {.item = MainMenuItem::echoette, .run = enter_game<echoette::run_echoette_menu>},
    {.item = MainMenuItem::scramblet, .run = enter_game<scramblet::run_scramblet_menu>},
    {.item = MainMenuItem::leapstone, .run = enter_game<leapstone::run_leapstone_menu>},
    {.item = MainMenuItem::nudgeboard, .run = enter_game<nudgeboard::run_nudgeboard_menu>},
    {.item = MainMenuItem::sound, .run = toggle_sound},
    {.item = MainMenuItem::read_documentation, .run = read_documentation},
    {.item = MainMenuItem::print_documentation, .run = print_documentation},
    {.item = MainMenuItem::quit, .run = quit_from_main_menu},
};

}  // namespace

void toggle_sound() {
    // Items count from 1, hence the less 1: the sound item, number 8, lies seven rows below the
    // menu's first.
    const int row = ui::state.menu_first_row + sound_item - 1;
    ui::mouse_hide();
    ui::toggle_background(ui::state.menu_bar_column, row, ui::state.menu_bar_width, 0x70, nullptr);
    services::state.sound_on ^= 1;
    char* text = ui::item_text(ui::MenuId::main, sound_item);
    // The item names the state it would switch to: the word ends in "ff" while sound is on and in
    // "n" while it is off, the blank wiping out the second f.
    if (services::state.sound_on) {
        text[14] = 'f';
        text[15] = 'f';
    } else {
        text[14] = 'n';
        text[15] = ' ';
        // play_tune looks at sound_on only when a tune starts, so one already playing would go on
        // to its end without this.
        services::stop_sound();
    }
    ui::put_char(ui::state.menu_bar_column + 14, row, 0x7F, uint8_t(text[14]), nullptr);
    ui::put_char(ui::state.menu_bar_column + 15, row, 0x7F, uint8_t(text[15]), nullptr);
    ui::toggle_background(ui::state.menu_bar_column, row, ui::state.menu_bar_width, 0x70, nullptr);
    ui::mouse_show();
}

void run_main_menu() {
    // The way out is shut_down or an exception that program_main catches. A choice that matches no
    // action runs nothing and the menu is run again; item numbers are distinct, so a choice runs
    // one action at most.
    for (;;) {
        const int choice = ui::run_menu();
        for (const MainMenuAction& action : main_menu_actions)
            if (int(action.item) == choice) action.run();
    }
}

}  // namespace shell
