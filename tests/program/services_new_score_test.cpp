// services_new_score_test.cpp: a result entering a table from a real game: a Leapstone
// game with one jump, declared done, takes the player's name, and the name is in
// HISCORES after quitting.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

using test_support::ProgramRun;
using test_support::read_cells;

// Into the Leapstone play screen and a new 8 x 8 game. The first hole is drawn from
// the clock, which the headless host keeps the same from run to run.
const std::string new_leapstone_game = "key l\nkey l\nidle\nkey p\nkey p\nidle\nkey n\nidle\nwait 100\nidle\n";

TEST(ServicesNewScore, ALeapstoneResultTakesTheName) {
    // First look where the hole is: the selected cell, drawn black on grey.
    ProgramRun look("score-look");
    ASSERT_EQ(look.run(new_leapstone_game + "cells board.bin\n"), 0) << look.errors();
    const auto board = read_cells(look, "board.bin");
    int hole_column = -1, hole_row = -1;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (board.attr(28 + 3 * c, 12 + r) == 0x70) hole_column = c, hole_row = r;
    ASSERT_GE(hole_column, 2) << "the first hole is at least two cells from every edge";
    ASSERT_GE(hole_row, 2);

    // Then play it: the peg two cells left of the hole jumps into it, and Done turns
    // one jump on 64 holes into 1%, which beats the empty table's 0%.
    ProgramRun run("score-play");
    ASSERT_EQ(run.run(new_leapstone_game + "key Left\nidle\nkey Left\nidle\nkey Shift+Right\nidle\nkey d\nidle\ncells entry.bin\n"
                      "type Pat Peg\nkey Backspace\ntype g!\nidle\ncells typed.bin\nkey Enter\nidle\ncells after.bin\n"
                      "key q\nidle\nkey i\nkey i\nidle\ncells table.bin\nkey Enter\nidle\nkey Esc\nidle\n"
                      "key q\nkey q\nidle\nkey y\nidle\n"),
              0)
        << run.errors();
    const auto entry = read_cells(run, "entry.bin");
    EXPECT_EQ(entry.text(29, 7, 21), "Leapstone High Scores");
    EXPECT_EQ(entry.text(28, 9, 21), std::string(20, '_') + " ");
    EXPECT_EQ(entry.text(50, 9, 2), "1%");
    EXPECT_EQ(entry.attr(28, 9), 0x0F) << "the cursor cell";
    EXPECT_EQ(entry.attr(29, 9), 0x3F);
    const auto typed = read_cells(run, "typed.bin");
    EXPECT_EQ(typed.text(28, 9, 10), "Pat Peg!__");
    EXPECT_EQ(typed.attr(36, 9), 0x0F);
    const auto table = read_cells(run, "table.bin");
    EXPECT_EQ(table.text(28, 9, 20), "Pat Peg!            ");
    EXPECT_EQ(table.text(50, 9, 2), "1%");
    EXPECT_EQ(table.text(50, 10, 2), "0%");

    const auto saved = run.read_file("c/HISCORES");
    ASSERT_EQ(saved.size(), 660u);
    EXPECT_EQ(saved[50], 1);
    EXPECT_EQ(saved[51], 0);
    EXPECT_EQ(std::string(saved.begin() + 60 + 25 * 20, saved.begin() + 60 + 26 * 20), "Pat Peg!            ");
}

}  // namespace
