// console_test.cpp: text primitives, frames, backdrop and transitions on a machine.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "machine/keymap.h"
#include "pc/memory.h"
#include "tests/support/test_machine.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace {

using test_support::TestMachine;

// Cells are stored row by row as character, attribute: the attribute at column 12, row 6 is byte
// (6 * 80 + 12) * 2 + 1 = 985.
uint8_t attr_at(const ui::ScreenImage& image, int column, int row) {
    return image.bytes[size_t((row * 80 + column) * 2 + 1)];
}
uint8_t char_at(const ui::ScreenImage& image, int column, int row) { return image.bytes[size_t((row * 80 + column) * 2)]; }

TEST(Console, ToggleBackgroundAndInvertButton) {
    TestMachine m;
    ui::put_text(0, 0, 0x7F, "ab", nullptr);
    ui::put_text(0, 1, 0x74, "c", nullptr);
    ui::toggle_background(0, 0, 2, 0x70, nullptr);
    // read_cell returns the attribute in the high byte and the character in the low one. 7Fh
    // toggled with 70h becomes 0Fh.
    EXPECT_EQ(ui::read_cell(0, 0) >> 8, 0x0F);
    ui::toggle_background(0, 0, 2, 0x70, nullptr);
    // The second toggle undoes the first. Looking at column 1 this time shows that the length of 2
    // was honoured.
    EXPECT_EQ(ui::read_cell(1, 0) >> 8, 0x7F);
    ui::toggle_background(0, 1, 1, 0x70, nullptr);
    // Only the background bits change: 74h becomes 04h and keeps its foreground 4.
    EXPECT_EQ(ui::read_cell(0, 1) >> 8, 0x04);

    // A button in 7Eh shows pressed as 0Eh and released as 7Eh again, even when its
    // first cell was repainted black in between.
    for (int row = 10; row < 13; ++row) ui::put_text(36, row, 0x7E, "XXXXXXXX", nullptr);
    ui::invert_button(36, 8, 10);
    // The button covers columns 36 to 43 and rows 10 to 12, so these two checks are its opposite
    // corners.
    EXPECT_EQ(ui::read_cell(36, 10) >> 8, 0x0E);
    EXPECT_EQ(ui::read_cell(43, 12) >> 8, 0x0E);
    ui::put_char(36, 10, 0x0E, 'X', nullptr);
    ui::invert_button(36, 8, 10);
    EXPECT_EQ(ui::read_cell(36, 10) >> 8, 0x7E);
    EXPECT_EQ(ui::read_cell(40, 11) >> 8, 0x7E);
}

TEST(Console, TextRunsOnToTheNextRowAndMonochromeUsesB000) {
    TestMachine m;
    // Columns 75 to 79 take the digits 0 to 4; the digits 5 to 9 continue in columns 0 to 4 of row
    // 4.
    ui::put_text(75, 3, 0x1F, "0123456789", nullptr);
    EXPECT_EQ(ui::read_cell(79, 3) & 0xFF, '4');
    EXPECT_EQ(ui::read_cell(0, 4) & 0xFF, '5');
    EXPECT_EQ(ui::read_cell(4, 4), 0x1F00 | '9');

    // Storing mode 7 in the BIOS data area is enough to redirect the text output; no mode switch
    // is made here.
    pc::poke8(pc::bda::video_mode, 7);
    ui::put_text(0, 0, 0x07, "M", nullptr);
    EXPECT_EQ(pc::peek8({0xB000, 0}), 'M');
    EXPECT_NE(pc::peek8({0xB800, 0}), 'M');
}

// Needs no TestMachine, because the box is drawn into an image and not on the screen.
TEST(Console, ShadowBoxFramesAndDimsItsShadow) {
    ui::ScreenImage image;
    // Every cell starts as a dot in 4Ch, so whatever the drawing touches stands out.
    for (size_t i = 0; i < image.bytes.size(); i += 2) {
        image.bytes[i] = '.';
        image.bytes[i + 1] = 0x4C;
    }
    // Six columns by four rows from (10, 5) puts the corners at columns 10 and 15, rows 5 and 8.
    ui::draw_shadow_box(10, 5, 6, 4, 0x1E, &image);
    EXPECT_EQ(char_at(image, 10, 5), 0xC9);
    EXPECT_EQ(char_at(image, 15, 5), 0xBB);
    EXPECT_EQ(char_at(image, 10, 8), 0xC8);
    EXPECT_EQ(char_at(image, 15, 8), 0xBC);
    EXPECT_EQ(char_at(image, 12, 5), 0xCD);
    EXPECT_EQ(char_at(image, 10, 6), 0xBA);
    EXPECT_EQ(char_at(image, 12, 6), ' ');
    EXPECT_EQ(attr_at(image, 12, 6), 0x1E);
    // Shadow: two columns right of rows 6-8, and row 9 from column 12 to 17.
    for (int row = 6; row <= 8; ++row) {
        // The shadow changes 4Ch to 04h and leaves the character under it alone.
        EXPECT_EQ(attr_at(image, 16, row), 0x04);
        EXPECT_EQ(attr_at(image, 17, row), 0x04);
        EXPECT_EQ(char_at(image, 16, row), '.');
    }
    // The cells just outside the shadow must be untouched: it starts one row below the top of the
    // box and two columns in from its left edge.
    EXPECT_EQ(attr_at(image, 16, 5), 0x4C);
    EXPECT_EQ(attr_at(image, 11, 9), 0x4C);
    for (int column = 12; column <= 17; ++column) EXPECT_EQ(attr_at(image, column, 9), 0x04);
    EXPECT_EQ(attr_at(image, 18, 9), 0x4C);
}

TEST(Console, BackdropPattern) {
    ui::ScreenImage image;
    ui::fill_backdrop(image, 0x31);
    struct Case {
        int column, row;
        uint8_t ch;
    } cases[] = {{0, 0, 0xB1}, {1, 0, 0xB1}, {2, 0, ' '}, {4, 24, 0xB1}, {2, 1, 0xB1}, {0, 1, ' '},
                 {3, 23, 0xB1}, {0, 2, 0xB1}, {1, 22, 0xB1}, {2, 2, ' '}, {78, 3, 0xB1}, {79, 21, 0xB1},
                 {0, 3, ' '}, {78, 2, ' '}, {40, 12, ' '}};
    for (const auto& c : cases) EXPECT_EQ(char_at(image, c.column, c.row), c.ch) << c.column << "," << c.row;
    // The centre cell is a blank, so this shows that blanks get the attribute too.
    EXPECT_EQ(attr_at(image, 40, 12), 0x31);
}

// Fills an image with one character per 4-column block and row, to tell cells apart.
ui::ScreenImage patterned(uint8_t attribute) {
    ui::ScreenImage image;
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; ++column) {
            // Neighbours differ by 1 across and by 3 down, so a shift shows in the character:
            // column 4 of row 0 holds 4, column 0 of row 1 holds 3. The largest value is 79 + 72 =
            // 151, so nothing wraps.
            image.bytes[size_t((row * 80 + column) * 2)] = uint8_t(column + row * 3);
            image.bytes[size_t((row * 80 + column) * 2 + 1)] = attribute;
        }
    return image;
}

TEST(Console, SevenEffectsInRotationEachTickPacedAndExact) {
    TestMachine m;
    ui::install_tick_counter(ui::state.tick_counter);
    std::vector<ui::ScreenImage> steps;
    // Each sleep of the program code records the screen as it stands, which turns the steps of an
    // effect into a list of images.
    m.host().on_sleep = [&](machine::SleepReason) {
        ui::ScreenImage now;
        ui::save_screen(now);
        steps.push_back(now);
    };
    // Both screens hold the same characters. The attribute, 17h or 71h, tells old cells from new,
    // and the character tells where a cell came from.
    const ui::ScreenImage old_screen = patterned(0x17);
    const ui::ScreenImage new_screen = patterned(0x71);
    // The eighth round expects the first effect again, which proves that the rotation wraps. The
    // cases below also need the rotation to be at its start when the test begins.
    for (int effect = 0; effect < 8; ++effect) {
        ui::restore_screen(old_screen);
        // Cleared once the old screen is back, so that the first image belongs to this effect.
        steps.clear();
        ui::present_screen(new_screen);
        ui::ScreenImage final_screen;
        ui::save_screen(final_screen);
        EXPECT_EQ(final_screen.bytes, new_screen.bytes) << "effect " << effect;
        // The range fits both kinds of movement: 80 columns in blocks of 4 take 20 steps, and 25
        // rows take 25.
        EXPECT_GE(steps.size(), 20u) << "effect " << effect;
        EXPECT_LE(steps.size(), 25u) << "effect " << effect;
        const ui::ScreenImage& first = steps.front();
        switch (effect % 7) {
            case 0:  // pushed left: the new right-most block, old block 1 now at 0
                EXPECT_EQ(attr_at(first, 79, 0), 0x71);
                EXPECT_EQ(char_at(first, 0, 0), char_at(old_screen, 4, 0));
                break;
            case 1:  // pushed right
                EXPECT_EQ(attr_at(first, 0, 0), 0x71);
                // Column 79 shows what was in column 75, a move of one block to the right.
                EXPECT_EQ(char_at(first, 79, 0), char_at(old_screen, 75, 0));
                break;
            case 2:  // scrolls up: new bottom row
                EXPECT_EQ(attr_at(first, 0, 24), 0x71);
                EXPECT_EQ(char_at(first, 0, 0), char_at(old_screen, 0, 1));
                break;
            case 3:  // scrolls down: new top row
                EXPECT_EQ(attr_at(first, 0, 0), 0x71);
                EXPECT_EQ(char_at(first, 0, 24), char_at(old_screen, 0, 23));
                break;
            case 4:  // blinds: columns 19, 39, 59, 79 first
                EXPECT_EQ(attr_at(first, 19, 5), 0x71);
                EXPECT_EQ(attr_at(first, 79, 5), 0x71);
                // Column 18 is still old, so after the first step each blind has changed only in
                // its last column.
                EXPECT_EQ(attr_at(first, 18, 5), 0x17);
                break;
            case 5:  // bands from the bottom: row 20 first
                EXPECT_EQ(attr_at(first, 0, 20), 0x71);
                EXPECT_EQ(attr_at(first, 0, 21), 0x17);
                break;
            case 6:  // dissolve: only cells whose index is a multiple of 25 may have changed
                // The index counts all 80 * 25 = 2000 cells row by row; 80 of them are multiples
                // of 25. The others must still be old after the first step.
                for (int i = 0; i < 2000; ++i) {
                    if (i % 25 != 0) { EXPECT_EQ(first.bytes[size_t(i * 2 + 1)], 0x17); }
                }
                break;
        }
    }
}

TEST(Console, MessageBoxLayoutAndScreenRestored) {
    TestMachine m;
    const ui::ScreenImage before = patterned(0x17);
    ui::restore_screen(before);
    ui::ScreenImage shown;
    bool captured = false;
    m.host().on_sleep = [&](machine::SleepReason reason) {
        // Acts only on the first wait for input. Other sleeps are ignored, and the flag keeps a
        // later wait from replacing the image or typing a second key.
        if (reason != machine::SleepReason::waiting_for_input || captured) return;
        ui::save_screen(shown);
        captured = true;
        m.host().input.push_back(*machine::parse_key("n"));
    };
    // Bars separate lines and buttons, brackets mark the letter that chooses a button, and the
    // answer counts buttons from 1, so n gives 2.
    EXPECT_EQ(ui::message_box("Quit?|Are you sure?", "[Y]es|[N]o"), 2);
    ASSERT_TRUE(captured);
    // The box spans columns 29 to 50 and rows 8 to 15, which centres its 22 columns on the screen:
    // (80 - 22) / 2 = 29.
    EXPECT_EQ(char_at(shown, 29, 8), 0xC9);
    EXPECT_EQ(char_at(shown, 50, 15), 0xBC);
    EXPECT_EQ(attr_at(shown, 29, 8), 0x4E);
    // Lines are centred one by one: 5 characters start at 40 - 5 / 2 = 38 and the 13 of the next
    // line at 40 - 13 / 2 = 34, in whole numbers.
    EXPECT_EQ(char_at(shown, 38, 10), 'Q');
    EXPECT_EQ(attr_at(shown, 38, 10), 0x4F);
    EXPECT_EQ(char_at(shown, 34, 11), 'A');
    EXPECT_EQ(char_at(shown, 32, 12), 0xC9);  // Yes: double frame, columns 32-38
    EXPECT_EQ(char_at(shown, 38, 14), 0xBC);
    EXPECT_EQ(char_at(shown, 41, 12), 0xDA);  // No: single frame, columns 41-47
    EXPECT_EQ(char_at(shown, 47, 14), 0xD9);
    EXPECT_EQ(char_at(shown, 34, 13), 'Y');
    // The brackets are not drawn; the letter they enclosed is marked by 4Eh, while the rest of the
    // label has 4Fh.
    EXPECT_EQ(attr_at(shown, 34, 13), 0x4E);
    EXPECT_EQ(attr_at(shown, 35, 13), 0x4F);
    EXPECT_EQ(char_at(shown, 43, 13), 'N');
    ui::ScreenImage after;
    ui::save_screen(after);
    // Closing the box must put back every character and attribute it covered.
    EXPECT_EQ(after.bytes, before.bytes);
}

// In each case the last key is the one that decides; those before it, Esc among them, must leave
// the box open.
TEST(Console, MessageBoxKeys) {
    struct Case {
        std::vector<const char*> keys;
        const char* buttons;
        int expected;
    } cases[] = {
        {{"Enter"}, "[Y]es|[N]o", 1},
        {{"n"}, "[Y]es|[N]o", 2},
        {{"Esc", "Up", "F1", "x", "o"}, "[O]ops", 1},
        {{"Esc", "Left", "KP8", "2"}, "LPT[1]|LPT[2]|LPT[3]|[C]ancel", 2},
        {{"c"}, "LPT[1]|LPT[2]|LPT[3]|[C]ancel", 4},
    };
    for (const auto& c : cases) {
        // A new machine for each case keeps unread keys of one case out of the next.
        TestMachine m;
        size_t next = 0;
        // Types one key for each wait for input, so a key is sent only when the box has not closed
        // on the one before.
        m.host().on_sleep = [&](machine::SleepReason reason) {
            if (reason == machine::SleepReason::waiting_for_input && next < c.keys.size())
                m.host().input.push_back(*machine::parse_key(c.keys[next++]));
        };
        EXPECT_EQ(ui::message_box("Text", c.buttons), c.expected) << c.buttons;
        // A box that closed early would leave keys unsent, even if its answer happened to be
        // right.
        EXPECT_EQ(next, c.keys.size()) << c.buttons;
    }
}

}  // namespace
