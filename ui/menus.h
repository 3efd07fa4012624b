// menus.h: the fourteen data-driven menus: drawing, the interaction loop, and the
// layout values games use to patch a menu on screen.
#pragma once

#include <cstdint>

#include "data/menu_texts.h"

namespace ui {

using data::MenuId;

// String n of the menu-text block, writable in place (same length).
char* menu_text(int n);
// The stored text of item `item` (1 = the first under the title) of `menu`.
char* item_text(MenuId menu, int item);

void draw_menu(MenuId menu);  // composes into work_image
void show_menu(MenuId menu);  // draw_menu, then present it

// What run_menu answers besides an item number 1..n.
constexpr int menu_ok_with_nothing_highlighted = 0;
constexpr int menu_escaped = -1;  // only in a menu with an Ok button
// Lets the player choose in the menu on screen; answers the item chosen, or one of
// the two above. menu_choice holds the highlight meanwhile and the answer after.
int run_menu();
void release_ok_button();

// Moves the highlight bar of the menu on screen to `item` (0 = none).
void move_highlight(int item);
// Rewrites characters [first, first + count) of item `item`'s stored text (index
// counted in the stored string, brackets included) and, when the menu is on screen,
// on the screen too, keeping the highlight.
void patch_menu_item(MenuId menu, int item, int first, const char* characters, int count);

// Check marks: the last character of an item's stored text is FBh on the chosen one
// of a group of alternatives and a blank on the others.
constexpr char check_mark = '\xFB';
void set_item_mark(MenuId menu, int item, char mark);

// A colour menu: draws `menu`, paints the two sample cells (columns menu_bar_column
// + 6 and + 7) of items 1..count in colours first_colour.., and presents it.
void show_colour_menu(MenuId menu, int count, int first_colour);

}  // namespace ui
