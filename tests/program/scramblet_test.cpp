// scramblet_test.cpp: Scramblet played through the headless host: the jumbles read
// off the screen are solved with the word lists, in every way of showing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "data/word_lists.h"
#include "tests/support/program_run.h"

namespace {

using test_support::Cells;
using test_support::ProgramRun;
using test_support::read_cells;

const std::string enter_menu = "key S\nkey S\nidle\n";
const std::string enter_play = "key p\nkey p\nidle\n";
const std::string deal = "key Alt+N\nidle\n";

// The options menu: a mode by its hotkey, the six-letter words, back to the game menu.
std::string options(const char* mode_key, const char* size_key = "s") {
    return std::string("key g\nkey g\nidle\nkey ") + mode_key + "\nkey " + mode_key + "\nidle\nkey w\nkey w\nidle\nkey " +
           size_key + "\nidle\nkey Esc\nidle\n";
}

std::string sorted(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

// The word of the lists whose letters the jumble holds; six- and seven-letter words
// have no anagrams among themselves.
std::string solve(const std::string& jumble) {
    const int list = int(jumble.size()) - 4;
    for (int i = 0; i < data::word_count(list); ++i)
        if (sorted(data::word_at(list, i)) == sorted(jumble)) return data::word_at(list, i);
    return "";
}

// Letters from (column, row) up to the first cell that is not a letter.
std::string letters_at(const Cells& c, int column, int row) {
    std::string s;
    while (column < 80 && c.ch(column, row) >= 'A' && c.ch(column, row) <= 'Z') s += char(c.ch(column++, row));
    return s;
}

int multi_column(int i) { return 12 + 11 * (i % 6); }
int multi_row(int i) { return 12 + 3 * (i / 6); }
std::string multi_jumble(const Cells& c, int i) { return letters_at(c, multi_column(i), multi_row(i)); }
std::string multi_answer(const Cells& c, int i) { return letters_at(c, multi_column(i), multi_row(i) + 1); }

// The one jumble shown in the one-at-a-time layout.
std::string single_jumble(const Cells& c) {
    for (int column = 3; column < 77; ++column)
        if (c.ch(column, 15) != ' ') return letters_at(c, column, 15);
    return "";
}

std::string correct_panel(const Cells& c) { return c.text(68, 4, 5); }
std::string status_panel(const Cells& c) { return c.text(4, 4, 11); }
bool high_scores_shown(const Cells& c) { return c.text(29, 7, 21) == "Scramblet High Scores"; }
std::string click_jumble(int i) {
    return "click " + std::to_string(multi_column(i)) + " " + std::to_string(multi_row(i) + 1) + "\nidle\n";
}

// Jumbles are dealt anew for every run from the same start, so a script can look first
// and solve in a second run.
TEST(ScrambletProgram, SixAtATimeShowsGroupsAsTheyAreSolvedAndTheTimeEntersTheTable) {
    const std::string start = enter_menu + options("m") + enter_play + deal;
    ProgramRun look("scramblet-look");
    ASSERT_EQ(look.run(start + "idle\ncells dealt.bin\nkey Alt+S\nidle\ncells solutions.bin\n"), 0) << look.errors();
    const Cells dealt = read_cells(look, "dealt.bin");
    const Cells solutions = read_cells(look, "solutions.bin");
    std::string words[18];
    for (int i = 0; i < 18; ++i) {
        words[i] = multi_answer(solutions, i);
        ASSERT_EQ(words[i].size(), 6u) << i;
        EXPECT_EQ(sorted(multi_jumble(solutions, i)), sorted(words[i]));
        EXPECT_EQ(solve(multi_jumble(solutions, i)), words[i]);
        if (i < 6) {
            EXPECT_EQ(multi_jumble(dealt, i), multi_jumble(solutions, i));
            EXPECT_EQ(multi_answer(dealt, i), "");
        } else {
            EXPECT_EQ(multi_jumble(dealt, i), "") << "jumble " << i << " shown too early";
        }
    }
    EXPECT_EQ(status_panel(solutions), " Game Over ");
    EXPECT_EQ(status_panel(dealt), "In Progress");

    ProgramRun run("scramblet-six");
    std::string script = start;
    // The first group by keys: Down is refused while only one group is shown.
    script += "key Down\nidle\ntype " + words[0] + "\nidle\ncells one.bin\n";
    for (int i = 1; i < 5; ++i) script += "key Right\ntype " + words[i] + "\n";
    script += "idle\ncells five.bin\nkey Right\ntype " + words[5] + "\nidle\ncells six.bin\n";
    for (int i = 6; i < 12; ++i) script += click_jumble(i) + "type " + words[i] + "\nidle\n";
    script += "cells twelve.bin\n";
    for (int i = 12; i < 17; ++i) script += click_jumble(i) + "type " + words[i] + "\nidle\n";
    // A minute on the last jumble.
    script += "wait 1092\nidle\n" + click_jumble(17) + "type " + words[17] + "\nidle\ncells won.bin\n";
    script += "type ADA\nkey Enter\nidle\ncells after.bin\nkey Alt+Q\nidle\nkey i\nkey i\nidle\ncells table.bin\n";
    script += "key Enter\nidle\n" + enter_play + "cells again.bin\n";
    ASSERT_EQ(run.run(script), 0) << run.errors();

    const Cells one = read_cells(run, "one.bin");
    EXPECT_EQ(multi_answer(one, 0), words[0]);
    EXPECT_EQ(correct_panel(one), "1    ");
    const Cells five = read_cells(run, "five.bin");
    EXPECT_EQ(correct_panel(five), "5    ");
    EXPECT_EQ(multi_jumble(five, 6), "");
    const Cells six = read_cells(run, "six.bin");
    EXPECT_EQ(correct_panel(six), "6    ");
    EXPECT_EQ(multi_jumble(six, 6), multi_jumble(solutions, 6));
    EXPECT_EQ(multi_jumble(six, 12), "");
    const Cells twelve = read_cells(run, "twelve.bin");
    EXPECT_EQ(correct_panel(twelve), "12   ");
    EXPECT_EQ(multi_jumble(twelve, 17), multi_jumble(solutions, 17));

    const Cells won = read_cells(run, "won.bin");
    ASSERT_TRUE(high_scores_shown(won));
    EXPECT_EQ(won.text(50, 9, 8), "00:01:00");
    const Cells after = read_cells(run, "after.bin");
    EXPECT_EQ(status_panel(after), " Game Won  ");
    EXPECT_EQ(correct_panel(after), "18   ");
    for (int i = 0; i < 18; ++i) EXPECT_EQ(multi_answer(after, i), words[i]);
    const Cells table = read_cells(run, "table.bin");
    EXPECT_EQ(table.text(28, 9, 3), "ADA");
    EXPECT_EQ(table.text(50, 9, 8), "00:01:00");
    EXPECT_EQ(table.text(50, 10, 8), "00:55:52");
    // Coming back shows the solved game.
    const Cells again = read_cells(run, "again.bin");
    EXPECT_EQ(status_panel(again), "Not Started");
    for (int i = 0; i < 18; ++i) EXPECT_EQ(multi_answer(again, i), words[i]);
}

TEST(ScrambletProgram, OneAtATimeShowsTheNextJumbleAtOnceAndIgnoresArrowsClicksAndDigits) {
    const std::string start = enter_menu + options("o", "e") + enter_play + deal;
    ProgramRun run("scramblet-one");
    std::string script = start + "cells j0.bin\n";
    // Arrows, a click on where a second jumble would be, digits and blanks: nothing happens.
    script += "key Right\nkey Down\nidle\n" + click_jumble(1) + "type 1 2\nkey KP4\nidle\ncells still.bin\n";
    ASSERT_EQ(run.run(script), 0) << run.errors();
    const Cells first = read_cells(run, "j0.bin");
    const std::string j0 = single_jumble(first);
    ASSERT_EQ(j0.size(), 7u);
    EXPECT_EQ(first.ch(39 - 3, 15), uint8_t(j0[0]));  // centred on column 39
    EXPECT_EQ(first.text(36, 16, 8), "_______ ");
    EXPECT_EQ(first.attr(36, 16), 0x0F);  // the cursor on the first underscore
    const Cells still = read_cells(run, "still.bin");
    EXPECT_EQ(single_jumble(still), j0);
    EXPECT_EQ(still.text(36, 16, 8), "_______ ");

    // Solve all eighteen, one after another, reading each from the screen.
    std::string solving = start;
    std::string words;
    for (int i = 0; i < 18; ++i) {
        ProgramRun step("scramblet-one-step");
        ASSERT_EQ(step.run(solving + "cells now.bin\n"), 0) << step.errors();
        const Cells now = read_cells(step, "now.bin");
        EXPECT_EQ(correct_panel(now), std::to_string(i) + (i < 10 ? "    " : "   "));
        const std::string word = solve(single_jumble(now));
        ASSERT_EQ(word.size(), 7u) << "jumble " << i;
        solving += "type " + word + "\nidle\n";
    }
    ProgramRun last("scramblet-one-won");
    ASSERT_EQ(last.run(solving + "cells won.bin\n"), 0) << last.errors();
    const Cells won = read_cells(last, "won.bin");
    EXPECT_FALSE(high_scores_shown(won));  // untimed
    EXPECT_EQ(status_panel(won), " Game Won  ");
    EXPECT_EQ(correct_panel(won), "18   ");
    for (int i = 0; i < 18; ++i) EXPECT_EQ(multi_answer(won, i).size(), 7u) << i;
}

TEST(ScrambletProgram, BackspaceUnsolvesAndTheCountFollowsAtTheNextAnswer) {
    const std::string start = enter_menu + options("e") + enter_play + deal;
    ProgramRun look("scramblet-eighteen-look");
    ASSERT_EQ(look.run(start + "idle\ncells dealt.bin\n"), 0) << look.errors();
    const Cells dealt = read_cells(look, "dealt.bin");
    for (int i = 0; i < 18; ++i) ASSERT_EQ(multi_jumble(dealt, i).size(), 6u) << "all eighteen shown";
    const std::string w0 = solve(multi_jumble(dealt, 0));
    const std::string w7 = solve(multi_jumble(dealt, 7));

    ProgramRun run("scramblet-backspace");
    const std::string script = start + "type " + w0 + "\nidle\ncells solved.bin\nkey Backspace\nidle\n" +
                               "cells unsolved.bin\nkey Down\nkey Right\ntype " + w7 + "\nidle\ncells next.bin\n" +
                               "key Up\nkey Up\nidle\ncells wrapped.bin\n";
    ASSERT_EQ(run.run(script), 0) << run.errors();
    EXPECT_EQ(correct_panel(read_cells(run, "solved.bin")), "1    ");
    const Cells unsolved = read_cells(run, "unsolved.bin");
    EXPECT_EQ(multi_answer(unsolved, 0), w0.substr(0, 5));
    EXPECT_EQ(correct_panel(unsolved), "1    ");  // not counted again yet
    const Cells next = read_cells(run, "next.bin");
    EXPECT_EQ(multi_answer(next, 7), w7);
    EXPECT_EQ(correct_panel(next), "1    ");  // jumble 7 counts, jumble 0 no longer
    // Up from the middle row, then from the top row round to the bottom: jumble 13,
    // the cursor on its first cell.
    const Cells wrapped = read_cells(run, "wrapped.bin");
    EXPECT_EQ(wrapped.attr(multi_column(13), multi_row(13) + 1), 0x0F);
    EXPECT_EQ(wrapped.attr(multi_column(7) + 6, multi_row(7) + 1), 0x1F);
}

TEST(ScrambletProgram, AltKeysGoByScanCodeAndTheCommandBarClicks) {
    const std::string start = enter_menu + options("e") + enter_play;
    ProgramRun run("scramblet-alt");
    const std::string script = start + "cells empty.bin\nkey Alt+H\nidle\ncells help.bin\nkey Enter\nidle\n" +
                               "click 25 24\nidle\ncells dealt.bin\ntype hq\nidle\ncells typed.bin\n" +
                               "click 70 24\nidle\ncells solutions.bin\nkey Alt+Q\nidle\ncells menu.bin\n" +
                               enter_play + "cells back.bin\nclick 5 24\nidle\ncells help2.bin\nkey Enter\nidle\n" +
                               "click 45 24\nidle\ncells menu2.bin\n";
    ASSERT_EQ(run.run(script), 0) << run.errors();
    const Cells empty = read_cells(run, "empty.bin");
    EXPECT_EQ(status_panel(empty), "Not Started");
    EXPECT_EQ(empty.text(0, 24, 80), "  Alt-[H]elp          Alt-[N]ew Game       Alt-[Q]uit          Alt-[S]olutions  ");
    EXPECT_EQ(multi_jumble(empty, 0), "");
    const std::string help_line = "The object of this game is to solve all of the jumbles.";
    auto shows_help = [&](const Cells& c) {
        for (int row = 0; row < 25; ++row)
            if (c.row(row).find(help_line) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(shows_help(read_cells(run, "help.bin")));
    EXPECT_EQ(status_panel(read_cells(run, "dealt.bin")), "In Progress");
    // Plain letters are typed, whatever Alt would make of them.
    const Cells typed = read_cells(run, "typed.bin");
    EXPECT_EQ(multi_answer(typed, 0), "HQ");
    const Cells solutions = read_cells(run, "solutions.bin");
    EXPECT_EQ(status_panel(solutions), " Game Over ");
    EXPECT_EQ(multi_answer(solutions, 0).size(), 6u);
    EXPECT_EQ(read_cells(run, "menu.bin").text(31, 6, 19), "Scramblet Main Menu");
    // After the solutions the box stays empty until the next deal.
    const Cells back = read_cells(run, "back.bin");
    EXPECT_EQ(status_panel(back), "Not Started");
    EXPECT_EQ(multi_jumble(back, 0), "");
    EXPECT_TRUE(shows_help(read_cells(run, "help2.bin")));
    EXPECT_EQ(read_cells(run, "menu2.bin").text(31, 6, 19), "Scramblet Main Menu");
}

TEST(ScrambletProgram, WordSizesAndTheCheckMarks) {
    struct Case {
        const char* key;
        size_t length;  // 0 for the variable size
    } cases[] = {{"f", 4}, {"i", 5}, {"s", 6}, {"e", 7}, {"v", 0}};
    for (const auto& c : cases) {
        ProgramRun run("scramblet-size");
        ASSERT_EQ(run.run(enter_menu + options("e", c.key) + "key g\nkey g\nidle\ncells options.bin\nkey Esc\nidle\n" +
                          enter_play + deal + "cells c.bin\n"),
                  0)
            << run.errors();
        const Cells cells = read_cells(run, "c.bin");
        std::set<size_t> lengths;
        for (int i = 0; i < 18; ++i) {
            const std::string jumble = multi_jumble(cells, i);
            lengths.insert(jumble.size());
            if (jumble.size() >= 6) {
                EXPECT_FALSE(solve(jumble).empty()) << jumble;
            }
        }
        if (c.length) {
            EXPECT_EQ(lengths, std::set<size_t>{c.length}) << c.key;
        } else {
            EXPECT_GT(lengths.size(), 1u);
            for (size_t n : lengths) EXPECT_TRUE(n >= 4 && n <= 7);
        }
        // The check mark moved from "One at a Time" to "Eighteen at a Time".
        const Cells menu = read_cells(run, "options.bin");
        int marks = 0, marked_row = -1;
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < 80; ++column)
                if (menu.ch(column, row) == 0xFB) ++marks, marked_row = row;
        EXPECT_EQ(marks, 1);
        EXPECT_NE(menu.row(marked_row).find("Eighteen at a Time"), std::string::npos);
    }
}

// Huecrack's New Game and the Jigsaw's Play set the shared tick counter to 0; a
// Scramblet game's time is still all the time since its deal.
TEST(ScrambletProgram, ATimedGameKeepsItsTimeWhateverAnotherGameDoes) {
    const std::string start = enter_menu + options("m") + enter_play + deal;
    ProgramRun look("scramblet-reset-look");
    ASSERT_EQ(look.run(start + "idle\nkey Alt+S\nidle\ncells solutions.bin\n"), 0) << look.errors();
    const Cells solutions = read_cells(look, "solutions.bin");
    ProgramRun run("scramblet-reset");
    std::string script = start + "idle\nkey Alt+Q\nidle\nwait 3000\nkey m\nkey m\nidle\n"
                                 "key h\nkey h\nidle\nkey p\nkey p\nidle\nkey n\nwait 80\nidle\nkey q\nidle\n"
                                 "key m\nkey m\nidle\n" + enter_menu + enter_play;
    for (int i = 0; i < 18; ++i) script += click_jumble(i) + "type " + multi_answer(solutions, i) + "\nidle\n";
    script += "cells won.bin\n";
    ASSERT_EQ(run.run(script), 0) << run.errors();
    const Cells won = read_cells(run, "won.bin");
    ASSERT_TRUE(high_scores_shown(won));
    // Over 3080 ticks (2 min 49 s) and not much more; a reset would leave a few seconds.
    const std::string time = won.text(50, 9, 8);
    EXPECT_GE(time, "00:02:49");
    EXPECT_LE(time, "00:03:05");
}

}  // namespace
