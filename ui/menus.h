// menus.h: the fourteen data-driven menus: drawing, the interaction loop, and the
// layout values games use to patch a menu on screen.
#pragma once

#include <cstdint>

namespace ui {

// The shared choice word: the highlighted item while a menu is shown (0 = none),
// afterwards run_menu's result (1..n, 0 for Ok with nothing highlighted, -1 for Esc).
extern int16_t menu_choice;

// Layout of the menu drawn last.
extern int16_t menu_current;
extern int16_t menu_item_count;
extern int16_t menu_bar_width;
extern int16_t menu_bar_column;  // item text starts at menu_bar_column + 2
extern int16_t menu_first_row;   // row of item 1
extern int16_t menu_ok_row;      // top row of the Ok button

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
