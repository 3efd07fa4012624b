// jigsaw_menu.cpp: the Jigsaw menu (menu 1) and its items.
#include "games/jigsaw/jigsaw_menu.h"

#include "data/jigsaw_texts.h"
#include "data/messages.h"
#include "games/game_menu.h"
#include "games/jigsaw/jigsaw_difficulty.h"
#include "games/jigsaw/jigsaw_files.h"
#include "games/jigsaw/jigsaw_graphics.h"
#include "games/jigsaw/jigsaw_play.h"
#include "games/jigsaw/jigsaw_scramble.h"
#include "games/jigsaw/jigsaw_screens.h"
#include "games/jigsaw/jigsaw_state.h"
#include "games/jigsaw/jigsaw_view.h"
#include "services/random.h"
#include "ui/menus.h"
#include "ui/message_box.h"

namespace jigsaw {

namespace {

// Play, Scramble, Save and View need a picture; without one they say so and do nothing.
bool have_picture(const char* message) {
    // load_puzzle clears `loaded` before the file selector opens, so a cancelled or failed load
    // also ends up at this message.
    if (state.puzzle.loaded) return true;
    ui::message_box(message, data::oops_button);
    ui::release_ok_button();
    return false;
}

// The seed comes first because scramble draws its cells through rand15. The palette is set once
// here, since scramble shows each exchange without it. The menu is drawn again at the end because
// the picture took its place on the screen.
void scramble_puzzle() {
    services::seed_random_from_clock();
    open_picture_screen();
    show_picture(true);
    scramble(state.puzzle);
    close_picture_screen();
    ui::show_menu(ui::MenuId::jigsaw);
}

void set_difficulty() { run_jigsaw_difficulty_menu(state.puzzle); }

// play_jigsaw shows the menu again itself, so nothing is redrawn here, unlike in view.
void play() {
    if (have_picture(data::jigsaw_no_puzzle_loaded)) play_jigsaw(state.puzzle);
}

void load() { load_puzzle(state.puzzle); }

void scramble_if_loaded() {
    if (have_picture(data::no_puzzle_loaded)) scramble_puzzle();
}

void save() {
    if (!have_picture(data::no_puzzle_loaded)) return;
    save_puzzle(state.puzzle);
    ui::release_ok_button();
}

void view() {
    if (!have_picture(data::no_puzzle_loaded)) return;
    view_puzzle(state.puzzle);
    ui::show_menu(ui::MenuId::jigsaw);
}

// The functions marked `own` tidy up after themselves: play, scramble and view show the menu
// again, and save releases the OK button. Entries without a function leave the work to
// run_game_menu, which gets the help page and the high-score title from `menu` below.
constexpr games::GameMenuItem items[] = {
    {games::ItemKind::screen, set_difficulty},
    {games::ItemKind::help},
    {games::ItemKind::own, play},
    {games::ItemKind::dialog, load},
    {games::ItemKind::own, scramble_if_loaded},
    {games::ItemKind::own, save},
    {games::ItemKind::own, view},
    {games::ItemKind::high_scores},
    {games::ItemKind::main_menu},
    {games::ItemKind::quit},
};
constexpr games::GameMenu menu{.menu = ui::MenuId::jigsaw,
                               .help_page = ui::HelpPage::jigsaw,
                               .game = services::game_jigsaw,
                               .high_scores_title = data::jigsaw_high_scores_title,
                               .items = items};

}  // namespace

games::GameMenuExit run_jigsaw_menu() { return games::run_game_menu(menu, state.menu_highlight); }

}  // namespace jigsaw
