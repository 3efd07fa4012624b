// menu_layout_test.cpp: every menu's geometry as draw_menu lays it out.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/test_machine.h"
#include "ui/menus.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

// Draws menus into the 80-column work image and checks cells and the layout numbers that draw_menu
// leaves in ui::state. Each cell is a character byte followed by its attribute byte, so column 25,
// row 3 lies at bytes 530 and 531. The tests share ui::state, and menu_choice must be set before
// the draw because it decides which item is highlighted.
uint8_t char_at(int column, int row) { return ui::state.work_image.bytes[size_t((row * 80 + column) * 2)]; }
uint8_t attr_at(int column, int row) { return ui::state.work_image.bytes[size_t((row * 80 + column) * 2 + 1)]; }

TEST(MenuLayout, MainMenuExample) {
    test_support::TestMachine m;
    ui::state.menu_choice = 0;
    ui::draw_menu(ui::MenuId::main);
    EXPECT_EQ(ui::state.menu_bar_width, 21);
    EXPECT_EQ(ui::state.menu_bar_column, 30);
    EXPECT_EQ(ui::state.menu_first_row, 8);
    EXPECT_EQ(ui::state.menu_item_count, 11);
    EXPECT_EQ(char_at(25, 3), 0xC9);  // box 31 x 18 at column 25, row 3
    EXPECT_EQ(char_at(55, 3), 0xBB);
    EXPECT_EQ(char_at(25, 20), 0xC8);
    EXPECT_EQ(attr_at(25, 3), 0x70);
    EXPECT_EQ(char_at(29, 7), 0xDA);  // item frame
    EXPECT_EQ(char_at(51, 19), 0xD9);
    EXPECT_EQ(char_at(32, 5), 'T');   // title centred on row top + 2
    EXPECT_EQ(attr_at(32, 5), 0x7E);
    EXPECT_EQ(char_at(32, 8), 'P');   // "Program Information", hotkey I in 74h
    EXPECT_EQ(attr_at(32, 8), 0x7F);
    EXPECT_EQ(char_at(40, 8), 'I');
    EXPECT_EQ(attr_at(40, 8), 0x74);
    EXPECT_EQ(attr_at(33, 8), 0x7F);  // no item highlighted
    EXPECT_EQ(attr_at(0, 0), 0x31);

    // Items count from 1, so choice 3 lands on row 8 + 3 - 1 = 10. The bar covers columns 30 to
    // 50, and column 51 already belongs to the frame.
    ui::state.menu_choice = 3;
    ui::draw_menu(ui::MenuId::main);
    EXPECT_EQ(attr_at(33, 10), 0x0F);  // "Huecrack Menu" white on black
    EXPECT_EQ(attr_at(32, 10), 0x04);  // the hotkey H, red on black
    EXPECT_EQ(attr_at(30, 10), 0x00);  // the bar's blank cells
    EXPECT_EQ(attr_at(50, 10), 0x00);
    EXPECT_EQ(attr_at(51, 10), 0x70);
    ui::state.menu_choice = 0;
}

TEST(MenuLayout, EveryMenu) {
    test_support::TestMachine m;
    // Menu 2 (12 items, height 22) spans rows 1-22: items on rows 6-17, Ok on 19-21.
    ui::state.menu_choice = 0;
    ui::draw_menu(ui::MenuId::jigsaw_difficulty);
    EXPECT_EQ(ui::state.menu_first_row, 6);
    EXPECT_EQ(ui::state.menu_ok_row, 19);
    EXPECT_EQ(char_at(40, 1), 0xCD);
    EXPECT_EQ(char_at(40, 22), 0xCD);
    // The mask keeps only the low three bits, the dark foreground colour: 7Ch becomes 04h on
    // black.
    EXPECT_EQ(attr_at(40, 23), 0x7C & 0x07);  // the shadow row below

    for (int number = 0; number < data::menu_count; ++number) {
        const auto menu = ui::MenuId(number);
        ui::draw_menu(menu);
        EXPECT_EQ(ui::state.menu_current, menu);
        // The item frame encloses exactly the items.
        EXPECT_EQ(char_at(ui::state.menu_bar_column - 1, ui::state.menu_first_row - 1), 0xDA) << "menu " << number;
        // Column plus width and row plus count are the first cells past the items; for the main
        // menu that is 30 + 21 = 51 and 8 + 11 = 19.
        EXPECT_EQ(char_at(ui::state.menu_bar_column + ui::state.menu_bar_width, ui::state.menu_first_row + ui::state.menu_item_count), 0xD9)
            << "menu " << number;
        // Every item's hotkey stands out in 74h.
        for (int item = 1; item <= ui::state.menu_item_count; ++item) {
            // This relies on menu_choice being 0, since a highlighted item shows its hotkey in 04h
            // instead.
            bool hotkey_drawn = false;
            for (int column = ui::state.menu_bar_column; column < ui::state.menu_bar_column + ui::state.menu_bar_width; ++column)
                hotkey_drawn |= attr_at(column, ui::state.menu_first_row + item - 1) == 0x74;
            EXPECT_TRUE(hotkey_drawn) << "menu " << number << " item " << item;
        }
        // The main menu is not checked for an Ok box.
        if (menu == ui::MenuId::main) continue;
        EXPECT_EQ(char_at(36, ui::state.menu_ok_row), 0xC9) << "menu " << number;
        EXPECT_EQ(char_at(39, ui::state.menu_ok_row + 1), 'O');
        EXPECT_EQ(attr_at(39, ui::state.menu_ok_row + 1), 0x74);
        EXPECT_EQ(char_at(40, ui::state.menu_ok_row + 1), 'k');
        EXPECT_EQ(attr_at(40, ui::state.menu_ok_row + 1), 0x7F);
    }
}

TEST(MenuLayout, TextsRewrittenInPlaceShowNextTime) {
    test_support::TestMachine m;
    char* text = ui::item_text(ui::MenuId::main, 8);
    ASSERT_STREQ(text, "[T]urn Sound Off");
    text[14] = 'n';
    text[15] = ' ';
    ui::state.menu_choice = 0;
    ui::draw_menu(ui::MenuId::main);
    // The brackets around the hotkey are not drawn, so index 14 is the 13th visible character, at
    // column 32 + 12 = 44; item 8 is on row 15.
    EXPECT_EQ(char_at(44, 15), 'n');
    EXPECT_EQ(char_at(45, 15), ' ');
    // Puts "Off" back, since the writes changed the menu's own text.
    text[14] = 'f';
    text[15] = 'f';
    EXPECT_STREQ(ui::item_text(ui::MenuId::scramblet_options, 1), "[O]ne at a Time \xFB");
    // Only the length is compared, with each backspace counting as one character.
    EXPECT_EQ(std::strlen(ui::item_text(ui::MenuId::nudgeboard_colours, 1)), std::strlen("[1]) -\x08\x08- Black  "));
}

}  // namespace
