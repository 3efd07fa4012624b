// game_menu.h: a game's own menu as data: what each of its items does. Every game
// menu follows the same loop; only this table differs.
#pragma once

#include <cstdint>
#include <span>

#include "data/help_text.h"
#include "data/menu_texts.h"
#include "services/high_scores.h"

namespace games {

enum class ItemKind : uint8_t {
    screen,       // a screen of the game's own; the menu is shown again afterwards
    dialog,       // a dialog over the menu; the Ok button is released afterwards
    own,          // the action redraws whatever it needs itself
    help,         // the game's help page
    high_scores,  // the game's high-score table
    main_menu,    // back to the main menu
    quit,         // "Quit?"
};

struct GameMenuItem {
    ItemKind kind = ItemKind::own;
    void (*action)() = nullptr;  // for screen, dialog and own
};

struct GameMenu {
    data::MenuId menu = data::MenuId::main;
    data::HelpPage help_page = data::HelpPage::jigsaw;
    services::Game game = services::game_jigsaw;  // its high-score table
    const char* high_scores_title = "";
    std::span<const GameMenuItem> items;  // item 1 first
};

// How the player left a game menu: back to the main menu (whose caller redraws the
// title screen), or "Yes" to "Quit?" (whose caller ends the program).
enum class GameMenuExit : uint8_t { main_menu, quit };

// Runs the menu until the player leaves it; keeps its highlight in `remembered_highlight`.
GameMenuExit run_game_menu(const GameMenu& menu, int16_t& remembered_highlight);

}  // namespace games
