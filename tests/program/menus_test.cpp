// menus_test.cpp: the loop the game menus and option menus follow, its Ok button and
// its ways out, driven through the headless host.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

using test_support::Cells;
using test_support::ProgramRun;
using test_support::read_cells;

// Echoette menu (menu 5): items on rows 9-14 from column 29, Ok button on rows 16-18.
constexpr int bar_column = 29;
constexpr int first_row = 9;
constexpr int ok_row = 16;
const std::string enter_echoette = "key e\nkey e\nidle\n";

int highlighted_item(const Cells& cells, int items) {
    int found = 0;
    for (int item = 1; item <= items; ++item)
        if (cells.attr(bar_column + 3, first_row + item - 1) == 0x0F) found = found ? -1 : item;
    return found;
}

TEST(GameMenu, OkButtonComesBackInItsOwnColoursAfterADialogClosedByAClick) {
    // Each dialog is opened with Enter (the menu's Ok button shows pressed) and closed
    // by clicking a button of its own.
    struct Case {
        const char* name;
        const char* open_and_click;
    } cases[] = {
        {"help", "key h\nkey Enter\nidle\nclick 40 19\nidle\n"},
        {"high scores", "key i\nkey Enter\nidle\nclick 40 16\nidle\n"},
        {"quit refused", "key q\nkey Enter\nidle\nclick 44 13\nidle\n"},
    };
    for (const auto& c : cases) {
        ProgramRun run("menu-ok");
        ASSERT_EQ(run.run(enter_echoette + "cells before.bin\n" + c.open_and_click + "cells after.bin\n"), 0) << run.errors();
        const Cells before = read_cells(run, "before.bin");
        const Cells after = read_cells(run, "after.bin");
        for (int row = ok_row; row < ok_row + 3; ++row)
            for (int column = 36; column < 44; ++column)
                EXPECT_EQ(after.attr(column, row), before.attr(column, row)) << c.name << " " << column << "," << row;
        EXPECT_EQ(after.attr(39, ok_row + 1), 0x74) << c.name;
    }
}

TEST(GameMenu, WaysOutKeepTheMainHighlightAndRememberTheirOwn) {
    struct Case {
        const char* keys;  // in the Echoette menu
        int remembered;    // highlighted when the menu is entered again
    } cases[] = {
        {"key Esc\n", 0},
        {"key Down\nkey Esc\n", 0},                                   // Esc gives back the highlight shown before
        {"key h\nkey h\nidle\nkey Enter\nidle\nkey Esc\n", 2},        // after the help page
        {"key o\n", 0},                                               // Ok with nothing highlighted
        {"click 40 17\n", 0},                                         // a click on Ok likewise
        {"key m\nkey m\n", 5},                                        // "Tangloo [M]ain Menu"
        {"key d\nclick 40 17\n", 0},                                  // Ok chooses item 1: the difficulty menu
    };
    for (const auto& c : cases) {
        ProgramRun run("menu-out");
        ASSERT_EQ(run.run(enter_echoette + c.keys + "idle\ncells main.bin\nkey e\nidle\ncells again.bin\n"), 0)
            << run.errors();
        const Cells main = read_cells(run, "main.bin");
        const Cells again = read_cells(run, "again.bin");
        if (std::string(c.keys).find("key d") != std::string::npos) {
            EXPECT_EQ(main.text(28, 7, 24), "Echoette Difficulty Menu") << c.keys;
            continue;
        }
        EXPECT_EQ(main.text(32, 5, 17), "Tangloo Main Menu") << c.keys;
        EXPECT_EQ(main.attr(33, 11), 0x0F) << c.keys;  // "Echoette Menu" still highlighted
        EXPECT_EQ(again.text(31, 6, 18), "Echoette Main Menu") << c.keys;
        EXPECT_EQ(highlighted_item(again, 6), c.remembered) << c.keys;
    }
}

TEST(GameMenu, OInAMenuWithAnOItemChoosesThatItem) {
    // Scramblet Game Options: "[O]ne at a Time" is chosen by one press of O.
    ProgramRun run("menu-o");
    ASSERT_EQ(run.run("key s\nkey s\nidle\nkey g\nkey g\nidle\nkey s\nkey s\nidle\ncells six.bin\nkey o\nidle\n"
                      "cells one.bin\n"),
              0)
        << run.errors();
    const Cells six = read_cells(run, "six.bin");
    const Cells one = read_cells(run, "one.bin");
    EXPECT_EQ(six.ch(42, 9), 0xFB);
    EXPECT_EQ(one.ch(42, 8), 0xFB);
    EXPECT_EQ(one.ch(42, 9), ' ');
    EXPECT_EQ(one.attr(28, 8), 0x04);  // its hotkey, highlighted
    EXPECT_EQ(one.attr(39, 18), 0x74);  // the Ok button was not pressed
}

TEST(GameMenu, AClickWhosePressAndReleaseArriveTogetherIsSeen) {
    // A fast click or a tap: both reach the driver before the program reads it again.
    ProgramRun run("menu-tap");
    ASSERT_EQ(run.run(enter_echoette + "key d\nmouse 40 17\npress left\nrelease\nidle\ncells chosen.bin\n"), 0)
        << run.errors();
    EXPECT_EQ(read_cells(run, "chosen.bin").text(28, 7, 24), "Echoette Difficulty Menu");
}

}  // namespace

TEST(OptionMenu, EscGivesBackTheHighlightOfTheLastChoiceAndReentryShowsIt) {
    // Each option menu: choose an item, move on with Down, leave with Esc, come back
    // with Enter on the parent's highlighted item.
    struct Case {
        const char* name;
        const char* enter;   // from the main menu into the option menu
        const char* choose;  // carries out item `chosen`
        int chosen;
        int first_row;  // of item 1
        int items;
    } cases[] = {
        {"Huecrack difficulty", "key h\nkey h\nidle\nkey d\nkey d\nidle\n", "key b\nkey b\nidle\n", 2, 10, 4},
        {"Scramblet options", "key s\nkey s\nidle\nkey g\nkey g\nidle\n", "key s\nkey s\nidle\n", 2, 8, 8},
        {"Nudgeboard colours", "key n\nkey n\nidle\nkey c\nkey c\nidle\n", "key 3\nkey 3\nidle\n", 3, 7, 10},
        {"Leapstone colours", "key l\nkey l\nidle\nkey g\nkey g\nidle\nkey c\nkey c\nidle\n", "key 4\nkey 4\nidle\n", 3,
         8, 7},
        {"Echoette difficulty", "key e\nkey e\nidle\nkey d\nkey d\nidle\n", "key n\nkey n\nidle\nkey Enter\nidle\n", 2, 10, 4},
        {"Leapstone options", "key l\nkey l\nidle\nkey g\nkey g\nidle\n", "key d\nkey d\nidle\nkey Enter\nidle\n", 1, 10, 3},
    };
    for (const auto& c : cases) {
        ProgramRun run("option-menu-out");
        ASSERT_EQ(run.run(std::string(c.enter) + c.choose + "key Down\nkey Esc\nidle\nkey Enter\nidle\ncells again.bin\n"),
                  0)
            << run.errors();
        const Cells again = read_cells(run, "again.bin");
        for (int item = 1; item <= c.items; ++item)
            EXPECT_EQ(again.attr(40, c.first_row + item - 1) & 0xF0, item == c.chosen ? 0x00 : 0x70)
                << c.name << ", item " << item;
    }
}

TEST(OptionMenu, OkPressedToChooseIsReleasedBeforeTheDialogOpens) {
    // O chooses the highlighted item with the Ok button shown pressed; the screen the
    // dialog puts back must show it released, as before the press.
    struct Case {
        const char* name;
        const char* enter;
        const char* highlight;
        int ok_row;
    } cases[] = {
        {"Echoette difficulty", "key e\nkey e\nidle\nkey d\nkey d\nidle\n", "key c\n", 15},
        {"Leapstone options", "key l\nkey l\nidle\nkey g\nkey g\nidle\n", "key d\n", 14},
    };
    for (const auto& c : cases) {
        ProgramRun run("option-menu-ok");
        const std::string script = std::string(c.enter) + c.highlight +
                                   "idle\ncells before.bin\nkey o\nidle\nkey Enter\nidle\ncells after.bin\n";
        ASSERT_EQ(run.run(script), 0) << run.errors();
        const Cells before = read_cells(run, "before.bin");
        const Cells after = read_cells(run, "after.bin");
        for (int row = c.ok_row; row < c.ok_row + 3; ++row)
            for (int column = 36; column < 44; ++column)
                EXPECT_EQ(after.attr(column, row), before.attr(column, row)) << c.name << " " << column << "," << row;
        EXPECT_EQ(after.attr(39, c.ok_row + 1), 0x74) << c.name;
    }
}
