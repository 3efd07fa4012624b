// menu_texts.h: the fourteen menus as data: per menu its backdrop, first string,
// string count and whether it has an Ok button; and the 116 strings themselves.
#pragma once

#include <array>
#include <cstddef>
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

// The menus, in the order of the table.
enum class MenuId : uint8_t {
    main,
    jigsaw,
    jigsaw_difficulty,
    huecrack,
    huecrack_difficulty,
    echoette,
    echoette_difficulty,
    scramblet,
    scramblet_options,
    nudgeboard,
    nudgeboard_colours,
    leapstone,
    leapstone_options,
    leapstone_colours,
};
static_assert(int(MenuId::leapstone_colours) + 1 == menu_count);

using MenuTable = std::array<MenuEntry, menu_count>;
extern const MenuTable menu_table;
inline const MenuEntry& menu_entry(MenuId menu) { return menu_table[size_t(menu)]; }
// The strings as shipped; the program copies them into its writable block.
extern const std::array<const char*, menu_string_count> initial_menu_texts;

}  // namespace data
