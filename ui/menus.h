// menus.h: the fourteen data-driven menus: drawing, the interaction loop, and the
// layout values games use to patch a menu on screen.
#pragma once

#include <cstdint>

namespace ui {

// String n of the menu-text block, writable in place (same length).
char* menu_text(int n);

void draw_menu(int menu);  // composes into work_image
void show_menu(int menu);  // draw_menu, then present it
void run_menu();
void release_ok_button();

// Moves the highlight bar of the menu on screen to `item` (0 = none).
void move_highlight(int item);
// Rewrites characters [first, first + count) of item `item`'s stored text (index
// counted in the stored string, brackets included) and, when the menu is on screen,
// on the screen too, keeping the highlight.
void patch_menu_item(int menu, int item, int first, const char* characters, int count);

// Check marks: the last character of an item's stored text is FBh on the chosen one
// of a group of alternatives and a blank on the others.
constexpr char check_mark = '\xFB';
void set_item_mark(int menu, int item, char mark);

// A colour menu: draws `menu`, paints the two sample cells (columns menu_bar_column
// + 6 and + 7) of items 1..count in colours first_colour.., and presents it.
void show_colour_menu(int menu, int count, int first_colour);

}  // namespace ui
