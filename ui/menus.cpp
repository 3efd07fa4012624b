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

namespace ui {

int16_t menu_choice = 0;
int16_t menu_current = 0;
int16_t menu_item_count = 0;
int16_t menu_bar_width = 0;
int16_t menu_bar_column = 0;
int16_t menu_first_row = 0;
int16_t menu_ok_row = 0;

namespace {

// The writable menu-text block: the strings one after another, with their offsets.
struct MenuTextBlock {
    std::vector<char> bytes;
    std::array<uint16_t, data::menu_string_count> offsets{};
    MenuTextBlock() {
        for (int i = 0; i < data::menu_string_count; ++i) {
            offsets[size_t(i)] = uint16_t(bytes.size());
            const char* text = data::initial_menu_texts[size_t(i)];
            bytes.insert(bytes.end(), text, text + std::strlen(text) + 1);
        }
    }
};

MenuTextBlock& text_block() {
    static MenuTextBlock block;
    return block;
}

std::array<uint8_t, 20> hotkeys{};

bool has_ok_button() { return data::menu_table[size_t(menu_current)].has_ok_button != 0; }

int item_row(int item) { return menu_first_row + item - 1; }

int item_with_hotkey(uint8_t character) {
    for (int i = 1; i <= menu_item_count && i <= int(hotkeys.size()); ++i)
        if (hotkeys[size_t(i - 1)] == character) return i;
    return 0;
}

void toggle_bar(int item) {
    if (item > 0) toggle_background(menu_bar_column, item_row(item), menu_bar_width, 0x70, nullptr);
}

}  // namespace

char* menu_text(int n) { return text_block().bytes.data() + text_block().offsets[size_t(n)]; }

void draw_menu(int m) {
    const data::MenuEntry& entry = data::menu_table[size_t(m)];
    mouse_hide();
    menu_current = int16_t(m);
    menu_item_count = int16_t(entry.count - 1);
    fill_backdrop(work_image, uint8_t(entry.backdrop));

    const char* title = menu_text(entry.first);
    int widest = 0;
    for (int i = 1; i < entry.count; ++i) widest = std::max(widest, int(std::strlen(menu_text(entry.first + i))) - 2);
    menu_bar_width = int16_t(2 + widest);
    const int title_length = int(std::strlen(title));
    const int width = std::max(title_length + 4, menu_bar_width + 10);
    const int height = entry.count + 6 + 3 * entry.has_ok_button;
    const int top = (24 - height) / 2;
    const int left = 40 - width / 2;
    draw_shadow_box(left, top, width, height, 0x70, &work_image);

    menu_bar_column = int16_t(40 - menu_bar_width / 2);
    menu_first_row = int16_t(top + 5);
    menu_ok_row = int16_t(top + height - 4);
    draw_single_box(menu_bar_column - 1, top + 4, menu_bar_width + 2, menu_item_count + 2, 0x70, &work_image);
    put_text(40 - title_length / 2, top + 2, 0x7E, title, &work_image);

    if (entry.has_ok_button) {
        draw_double_box(36, menu_ok_row, 8, 3, 0x7E, &work_image);
        put_text(39, menu_ok_row + 1, 0x7F, "Ok", &work_image);
        put_char(39, menu_ok_row + 1, 0x74, 'O', &work_image);
    }

    hotkeys.fill(0);
    for (int i = 1; i <= menu_item_count; ++i) {
        const BracketText item = parse_bracket_text(menu_text(entry.first + i));
        if (i <= int(hotkeys.size())) hotkeys[size_t(i - 1)] = fold_upper(item.hotkey);
        const int column = menu_bar_column + 2;
        put_text(column, item_row(i), 0x7F, item.shown.c_str(), &work_image);
        if (item.hotkey_index >= 0) put_char(column + item.hotkey_index, item_row(i), 0x74, item.hotkey, &work_image);
    }
    if (menu_choice != 0) toggle_background(menu_bar_column, item_row(menu_choice), menu_bar_width, 0x70, &work_image);
    mouse_show();
}

void show_menu(int m) {
    draw_menu(m);
    mouse_hide();
    present_screen(work_image);
    mouse_show();
}

void move_highlight(int item) {
    mouse_hide();
    toggle_bar(menu_choice);
    menu_choice = int16_t(item);
    toggle_bar(menu_choice);
    mouse_show();
}

void run_menu() {
    bool done = false;
    while (!done) {
        read_mouse_state();
        if (mouse.buttons != 0) {
            const bool on_items = mouse.column >= menu_bar_column && mouse.column < menu_bar_column + menu_bar_width &&
                                  mouse.row >= menu_first_row && mouse.row < menu_first_row + menu_item_count;
            if (on_items) {
                const int item = mouse.row - menu_first_row + 1;
                if (mouse.buttons == button_right || item == menu_choice) done = true;
                if (item != menu_choice) move_highlight(item);
                wait_mouse_release();
            } else if (has_ok_button() && mouse.column >= 36 && mouse.column <= 43 && mouse.row >= menu_ok_row &&
                       mouse.row <= menu_ok_row + 2) {
                mouse_hide();
                invert_button(36, 8, menu_ok_row);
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
            move_highlight(menu_choice <= 1 ? menu_item_count : menu_choice - 1);
            continue;
        }
        if (is_down(key)) {
            move_highlight(menu_choice == 0 || menu_choice >= menu_item_count ? 1 : menu_choice + 1);
            continue;
        }
        uint8_t character = uint8_t(key);
        if (character >= 0x41) character &= 0xDF;
        // O is the Ok button's key, unless an item of this menu has O as its hotkey:
        // then O chooses that item.
        if (character == 'O' && has_ok_button()) {
            const int o_item = item_with_hotkey('O');
            if (o_item != 0) {
                if (o_item != menu_choice) move_highlight(o_item);
                done = true;
                continue;
            }
        }
        if ((character == char_enter && menu_choice != 0) || (character == 'O' && has_ok_button())) {
            if (has_ok_button()) {
                mouse_hide();
                invert_button(36, 8, menu_ok_row);
                mouse_show();
            }
            done = true;
            continue;
        }
        if (character == char_escape && has_ok_button()) {
            menu_choice = -1;
            done = true;
            continue;
        }
        if (const int item = item_with_hotkey(character)) {
            if (item == menu_choice) done = true;
            else move_highlight(item);
        }
    }
}

void release_ok_button() {
    if ((read_cell(36, menu_ok_row) & 0x7000) == 0) invert_button(36, 8, menu_ok_row);
}

void set_item_mark(int m, int item, char mark) {
    const int last = int(std::strlen(menu_text(data::menu_table[size_t(m)].first + item))) - 1;
    patch_menu_item(m, item, last, &mark, 1);
}

void show_colour_menu(int m, int count, int first_colour) {
    draw_menu(m);
    for (int k = 1; k <= count; ++k) {
        const int row = item_row(k);
        for (int column = menu_bar_column + 6; column <= menu_bar_column + 7; ++column)
            image_attribute(work_image, column, row) = uint8_t(0x70 | (first_colour + k - 1));
    }
    mouse_hide();
    present_screen(work_image);
    mouse_show();
}

void patch_menu_item(int m, int item, int first, const char* characters, int count) {
    const data::MenuEntry& entry = data::menu_table[size_t(m)];
    char* text = menu_text(entry.first + item);
    const int length = int(std::strlen(text));
    for (int i = 0; i < count && first + i < length; ++i) text[first + i] = characters[i];
    if (menu_current != m) return;
    // Characters after the "]" stand two columns left of their index in the string.
    const char* close = std::strchr(text, ']');
    const int close_index = close ? int(close - text) : -1;
    mouse_hide();
    const bool highlighted = menu_choice == item;
    if (highlighted) toggle_bar(item);
    for (int i = 0; i < count && first + i < length; ++i) {
        const int index = first + i;
        if (index <= close_index) continue;
        put_char(menu_bar_column + 2 + index - 2, item_row(item), 0x7F, uint8_t(text[index]), nullptr);
    }
    if (highlighted) toggle_bar(item);
    mouse_show();
}

}  // namespace ui
