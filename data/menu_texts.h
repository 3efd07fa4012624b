// menu_texts.h: the fourteen menus as data: per menu its backdrop, first string,
// string count and whether it has an Ok button; and the 116 strings themselves.
#pragma once

#include <array>
#include <cstdint>

namespace data {

struct MenuEntry {
    uint16_t backdrop = 0;
    uint16_t first = 0;   // number of the title string
    uint16_t count = 0;   // title plus items
    uint16_t has_ok_button = 0;
};

constexpr int menu_count = 14;
constexpr int menu_string_count = 116;

using MenuTable = std::array<MenuEntry, menu_count>;
extern const MenuTable menu_table;
// The strings as shipped; the program copies them into its writable block.
extern const std::array<const char*, menu_string_count> initial_menu_texts;

}  // namespace data
