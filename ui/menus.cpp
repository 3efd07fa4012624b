// menus.cpp: drawing a menu from its table and the interaction loop.
#include "ui/menus.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "data/menu_texts.h"
#include "ui/bracket_text.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace ui {

namespace {

// Lays out a menu from its table entry in state.work_image, presents it, and lets keys and mouse
// move a highlight until there is an answer. draw_menu leaves the current menu, bar position, rows
// and hotkeys in state; run_menu and the highlight code read them from there, so the menu has to
// be drawn first. Once it is shown, changes go straight to the screen by passing nullptr as the
// image.
bool has_ok_button() { return data::menu_entry(state.menu_current).has_ok_button != 0; }

// Items count from 1: with the first row at 10, item 3 is on row 12.
int item_row(int item) { return state.menu_first_row + item - 1; }

int item_with_hotkey(uint8_t character) {
    for (int i = 1; i <= state.menu_item_count && i <= int(state.hotkeys.size()); ++i)
        if (state.hotkeys[size_t(i - 1)] == character) return i;
    return 0;
}

// The same call draws and removes the bar; item 0 means nothing is highlighted.
void toggle_bar(int item) {
    if (item > 0) toggle_background(state.menu_bar_column, item_row(item), state.menu_bar_width, 0x70, nullptr);
}

}  // namespace

// Points into the shared text buffer, so writing through it changes what later draws show.
char* menu_text(int n) { return state.menu_texts.bytes.data() + state.menu_texts.offsets[size_t(n)]; }

// The entry's first text is the title, so item 1 is the one after it.
char* item_text(MenuId m, int item) { return menu_text(data::menu_entry(m).first + item); }

// Draws only into the work image; the caller presents it. menu_choice must already be set, as its
// bar is drawn too.
void draw_menu(MenuId m) {
    const data::MenuEntry& entry = data::menu_entry(m);
    mouse_hide();
    state.menu_current = m;
    state.menu_item_count = int16_t(entry.count - 1);
    fill_backdrop(state.work_image, uint8_t(entry.backdrop));

    const char* title = menu_text(entry.first);
    int widest = 0;
    // Less 2 for the brackets around the hotkey, which are not shown.
    for (int i = 1; i < entry.count; ++i) widest = std::max(widest, int(std::strlen(menu_text(entry.first + i))) - 2);
    state.menu_bar_width = int16_t(2 + widest);
    const int title_length = int(std::strlen(title));
    const int width = std::max(title_length + 4, state.menu_bar_width + 10);
    // A title and four items with an Ok button (count 5, flag 1) give height 14, top 5, items on
    // rows 10 to 13 and the button on rows 15 to 17.
    const int height = entry.count + 6 + 3 * entry.has_ok_button;
    const int top = (24 - height) / 2;
    const int left = 40 - width / 2;
    draw_shadow_box(left, top, width, height, 0x70, &state.work_image);

    state.menu_bar_column = int16_t(40 - state.menu_bar_width / 2);
    state.menu_first_row = int16_t(top + 5);
    state.menu_ok_row = int16_t(top + height - 4);
    draw_single_box(state.menu_bar_column - 1, top + 4, state.menu_bar_width + 2, state.menu_item_count + 2, 0x70, &state.work_image);
    put_text(40 - title_length / 2, top + 2, 0x7E, title, &state.work_image);

    if (entry.has_ok_button) {
        draw_double_box(36, state.menu_ok_row, 8, 3, 0x7E, &state.work_image);
        put_text(39, state.menu_ok_row + 1, 0x7F, "Ok", &state.work_image);
        put_char(39, state.menu_ok_row + 1, 0x74, 'O', &state.work_image);
    }

    // Clears the keys of the menu drawn before, which may have had more items.
    state.hotkeys.fill(0);
    for (int i = 1; i <= state.menu_item_count; ++i) {
        const BracketText item = parse_bracket_text(menu_text(entry.first + i));
        if (i <= int(state.hotkeys.size())) state.hotkeys[size_t(i - 1)] = fold_upper(item.hotkey);
        const int column = state.menu_bar_column + 2;
        put_text(column, item_row(i), 0x7F, item.shown.c_str(), &state.work_image);
        if (item.hotkey_index >= 0) put_char(column + item.hotkey_index, item_row(i), 0x74, item.hotkey, &state.work_image);
    }
    // run_menu only toggles the bar, so what is drawn here must agree with menu_choice.
    if (state.menu_choice != 0) toggle_background(state.menu_bar_column, item_row(state.menu_choice), state.menu_bar_width, 0x70, &state.work_image);
    mouse_show();
}

void show_menu(MenuId m) {
    draw_menu(m);
    mouse_hide();
    present_screen(state.work_image);
    mouse_show();
}

void move_highlight(int item) {
    mouse_hide();
    // The old bar has to go before menu_choice changes, since its row is found from that value.
    toggle_bar(state.menu_choice);
    state.menu_choice = int16_t(item);
    toggle_bar(state.menu_choice);
    mouse_show();
}

// Polls mouse and keyboard until an answer: the highlighted item, 0 for Ok with nothing
// highlighted, or menu_escaped. The Ok button may be left inverted; release_ok_button puts it
// back.
int run_menu() {
    bool done = false;
    while (!done) {
        read_mouse_state();
        if (state.mouse.buttons != 0) {
            const bool on_items = state.mouse.column >= state.menu_bar_column && state.mouse.column < state.menu_bar_column + state.menu_bar_width &&
                                  state.mouse.row >= state.menu_first_row && state.mouse.row < state.menu_first_row + state.menu_item_count;
            if (on_items) {
                const int item = state.mouse.row - state.menu_first_row + 1;
                // Tested before the highlight moves; afterwards every click would match
                // menu_choice. So a left click on another item only highlights it, a second one
                // chooses it, and a right click does both at once.
                if (state.mouse.buttons == button_right || item == state.menu_choice) done = true;
                if (item != state.menu_choice) move_highlight(item);
                wait_mouse_release();
            } else if (has_ok_button() && state.mouse.column >= 36 && state.mouse.column <= 43 && state.mouse.row >= state.menu_ok_row &&
                       state.mouse.row <= state.menu_ok_row + 2) {
                mouse_hide();
                invert_button(36, 8, state.menu_ok_row);
                mouse_show();
                done = true;
                wait_mouse_release();
            }
            continue;
        }
        const uint16_t key = key_ready();
        if (key == 0) continue;
        read_key();
        if (is_up(key)) {
            // Wraps to the last item from the first, or when nothing is highlighted.
            move_highlight(state.menu_choice <= 1 ? state.menu_item_count : state.menu_choice - 1);
            continue;
        }
        if (is_down(key)) {
            move_highlight(state.menu_choice == 0 || state.menu_choice >= state.menu_item_count ? 1 : state.menu_choice + 1);
            continue;
        }
        uint8_t character = uint8_t(key);
        // Folds letters to upper case; the limit leaves digits, Enter and Esc as they are.
        if (character >= 0x41) character &= 0xDF;
        // O is the Ok button's key, unless an item of this menu has O as its hotkey:
        // then O chooses that item.
        if (character == 'O' && has_ok_button()) {
            const int o_item = item_with_hotkey('O');
            if (o_item != 0) {
                if (o_item != state.menu_choice) move_highlight(o_item);
                done = true;
                continue;
            }
        }
        // Enter needs a highlighted item, whereas O presses Ok even without one.
        if ((character == char_enter && state.menu_choice != 0) || (character == 'O' && has_ok_button())) {
            if (has_ok_button()) {
                mouse_hide();
                invert_button(36, 8, state.menu_ok_row);
                mouse_show();
            }
            done = true;
            continue;
        }
        if (character == char_escape && has_ok_button()) {
            // Overwrites the highlight, so a caller that wants it back must save it before the
            // call, as run_menu_loop does.
            state.menu_choice = menu_escaped;
            done = true;
            continue;
        }
        // Works like a left click: the first press highlights, the second chooses.
        if (const int item = item_with_hotkey(character)) {
            if (item == state.menu_choice) done = true;
            else move_highlight(item);
        }
    }
    return state.menu_choice;
}

void release_ok_button() {
    // The button is drawn with background 7, so a zero background means it is still inverted;
    // calling this again changes nothing.
    if ((read_cell(36, state.menu_ok_row) & 0x7000) == 0) invert_button(36, 8, state.menu_ok_row);
}

// The mark takes the place of the item text's last character.
void set_item_mark(MenuId m, int item, char mark) {
    const int last = int(std::strlen(item_text(m, item))) - 1;
    patch_menu_item(m, item, last, &mark, 1);
}

void show_colour_menu(MenuId m, int count, int first_colour) {
    draw_menu(m);
    for (int k = 1; k <= count; ++k) {
        // Only the attribute of two cells changes, keeping the grey background: with first_colour
        // 1, item 3 gets 0x73.
        const int row = item_row(k);
        for (int column = state.menu_bar_column + 6; column <= state.menu_bar_column + 7; ++column)
            image_attribute(state.work_image, column, row) = uint8_t(0x70 | (first_colour + k - 1));
    }
    mouse_hide();
    present_screen(state.work_image);
    mouse_show();
}

void patch_menu_item(MenuId m, int item, int first, const char* characters, int count) {
    char* text = item_text(m, item);
    const int length = int(std::strlen(text));
    // The stored text changes even when another menu is on screen, and shows when this one is next
    // drawn. Its length stays the same: characters past the end are dropped.
    for (int i = 0; i < count && first + i < length; ++i) text[first + i] = characters[i];
    if (state.menu_current != m) return;
    // Characters after the "]" stand two columns left of their index in the string.
    const char* close = std::strchr(text, ']');
    const int close_index = close ? int(close - text) : -1;
    mouse_hide();
    const bool highlighted = state.menu_choice == item;
    // The bar is lifted while plain cells are written and then toggled back over the whole row, so
    // old and new characters end up highlighted alike.
    if (highlighted) toggle_bar(item);
    for (int i = 0; i < count && first + i < length; ++i) {
        const int index = first + i;
        // The hotkey has its own colour, so the cells up to the bracket are not rewritten here.
        if (index <= close_index) continue;
        put_char(state.menu_bar_column + 2 + index - 2, item_row(item), 0x7F, uint8_t(text[index]), nullptr);
    }
    if (highlighted) toggle_bar(item);
    mouse_show();
}

}  // namespace ui
