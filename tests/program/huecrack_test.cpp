// huecrack_test.cpp: Huecrack through the headless host: pegs, the end of a game,
// colour and place keys, the options, saving and loading.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

using test_support::Cells;
using test_support::ProgramRun;
using test_support::read_cells;

// These are text attributes: the low four bits are the foreground and the 7 is the background.
// They are 16 bits wide because the saved file stores each colour as a word. None is 0, which
// stands for an empty place on the board and a blank in the solution.
constexpr uint16_t red = 0x7C, green = 0x7A, blue = 0x79, yellow = 0x7E, cyan = 0x7B, white = 0x7F;

// A saved game written field by field in the file's own layout.
struct SavedGame {
    // Width counts the places beyond three: 0 gives three places and 1 gives four. Place and
    // column are the current position, both counted from 0.
    uint16_t width = 0, colours = 0, place = 0, column = 0;
    std::array<uint16_t, 8> colour_set{red, green, blue, yellow, cyan, white, 0x71, 0x70};
    // Five rows of 24 words, one row for each place, with the columns side by side. The game plays
    // 22 columns, so the last two words of a row are not reached by play.
    std::array<uint16_t, 120> board{};
    std::array<uint16_t, 5> hidden{};
    // Place p of a column is stored at p * 24 + column: place 1 of column 3 is word 27. Only the
    // places given are written, and there may be at most five, the number of rows in the board.
    void guess(int column_index, std::vector<uint16_t> places) {
        for (size_t p = 0; p < places.size(); ++p) board[p * 24 + size_t(column_index)] = places[p];
    }
    // Emits the words in file order, which fixes the byte offsets used by the later tests: colour
    // set at 32, width 48, colours 50, place 52, column 54, board 56, hidden 296, end 306. Moving
    // or adding a field here changes them all.
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out;
        // Words are written low byte first, so 0x007C becomes 7C 00. This is why a test can change
        // a small value by setting just the byte at the even offset.
        const auto word = [&](uint16_t v) {
            out.push_back(uint8_t(v));
            out.push_back(uint8_t(v >> 8));
        };
        for (int i = 0; i < 16; ++i) word(0);  // button places: laid out again on the play screen
        for (uint16_t c : colour_set) word(c);
        word(width);
        word(colours);
        word(place);
        word(column);
        for (uint16_t c : board) word(c);
        for (uint16_t h : hidden) word(h);
        return out;
    }
};

const std::string enter_menu = "key h\nkey h\nidle\n";
const std::string play = "key p\nkey p\nidle\n";
// "L" highlights the item (or, when it is highlighted already, chooses it and the
// Enter falls to the empty file selector, where it does nothing).
std::string load(const std::string& name) { return "key l\nkey Enter\nidle\ntype " + name + "\nkey Enter\nidle\n"; }

// The box is 2 * places + 5 rows high and is centred in the 20 rows from row 5, rounding down.
// Three places give 5 + (20 - 11) / 2 = 9, four give 8 and five give 7. Place p is then drawn at
// top_row + 2 * (p + 1).
int top_row(int places) { return 5 + (20 - (2 * places + 5)) / 2; }
// Each column takes three cells, starting at 10: column 1 is at 13 and the last, column 21, at 73.
int x_of(int column) { return 10 + 3 * column; }

// The pegs of one column as a string: 'b' black, 'w' white, '.' none.
std::string pegs(const Cells& c, int places, int column) {
    std::string out;
    // The six slots are two wide and three high, starting one row below the last place. With three
    // places the top row is 9, so slot 0 is on row 16 and slot 3 is the right-hand one on row 17.
    // A peg with an unexpected attribute becomes '?', so a wrong colour cannot pass for a missing
    // peg.
    for (int k = 0; k < 6; ++k) {
        const int x = x_of(column) + k % 2, y = top_row(places) + 2 * places + 1 + k / 2;
        if (c.ch(x, y) != 0x07) out += '.';
        else out += c.attr(x, y) == 0x40 ? 'b' : c.attr(x, y) == 0x4F ? 'w' : '?';
    }
    return out;
}

// Searches row by row, so a text that the program breaks over two lines has to be looked for in
// pieces.
bool screen_has(const Cells& c, const std::string& text) {
    for (int row = 0; row < 25; ++row)
        if (c.row(row).find(text) != std::string::npos) return true;
    return false;
}

TEST(HuecrackProgram, PegsOfLoadedColumns) {
    SavedGame g;
    g.hidden = {red, green, blue, 0, 0};
    // Each place of the guess is judged for itself and a hidden colour is not used up. The first
    // red is in place and gives black; the other two each find red elsewhere and give white, so
    // the result is bww.
    g.guess(0, {red, red, red});
    // Here the black belongs to the middle place, yet the expected string is again bww: the pegs
    // are ordered black before white and do not tell which place earned them.
    g.guess(1, {green, green, green});
    g.guess(2, {0, 0, 0});
    g.guess(3, {blue, red, green});
    g.guess(4, {red, yellow, blue});
    // Columns 0 to 4 count as submitted and get pegs on loading. Column 5 is the one being filled
    // and must show none.
    g.column = 5;
    g.place = 1;
    SavedGame blanks;
    // The middle 0 lies within the three places and is therefore a blank that can be matched. The
    // two at the end lie beyond the width and play no part.
    blanks.hidden = {red, 0, blue, 0, 0};
    blanks.guess(0, {red, 0, blue});
    blanks.guess(1, {0, green, red});
    blanks.guess(2, {0, 0, 0});
    blanks.column = 3;

    ProgramRun run("huecrack_pegs");
    run.write_file("GAME.SAV", g.bytes());
    run.write_file("BLANK.SAV", blanks.bytes());
    // Both files are loaded in one run, so the second also shows that a load replaces the board
    // and pegs of the game before it.
    ASSERT_EQ(run.run(enter_menu + load("GAME.SAV") + play + "cells a.bin\nkey q\nidle\n" + load("BLANK.SAV") + play +
                      "cells b.bin\n"),
              0)
        << run.errors();
    const Cells a = read_cells(run, "a.bin");
    EXPECT_EQ(a.text(4, 4, 11), "In Progress");
    EXPECT_EQ(pegs(a, 3, 0), "bww...");
    EXPECT_EQ(pegs(a, 3, 1), "bww...");
    EXPECT_EQ(pegs(a, 3, 2), "......");
    EXPECT_EQ(pegs(a, 3, 3), "www...");
    EXPECT_EQ(pegs(a, 3, 4), "bb....");
    EXPECT_EQ(pegs(a, 3, 5), "......");
    // The board as loaded, the indicators at column 5, place 1.
    EXPECT_EQ(a.ch(x_of(3), top_row(3) + 2), 0x08);
    EXPECT_EQ(a.attr(x_of(3), top_row(3) + 2), blue);
    // The arrow for the current column stands on the top line of the box above it. The arrow for
    // the current place stands one cell to the left of the column, here at place 1, row 9 + 4.
    EXPECT_EQ(a.ch(x_of(5), top_row(3)), 0x19);
    EXPECT_EQ(a.ch(x_of(5) - 1, top_row(3) + 4), 0x1A);
    const Cells b = read_cells(run, "b.bin");
    EXPECT_EQ(pegs(b, 3, 0), "bbb...");  // an empty place matches the blank
    EXPECT_EQ(pegs(b, 3, 1), "ww....");  // empty opposite a colour, the blank elsewhere
    EXPECT_EQ(pegs(b, 3, 2), "bww...");  // and both others face the blank elsewhere
}

TEST(HuecrackProgram, TheTwentySecondColumnLosesWithoutTheSolution) {
    SavedGame g;
    g.hidden = {red, green, blue, 0, 0};
    // Columns count from 0, so 21 is the twenty-second and last one. Submitting it without a full
    // match must end the game.
    g.column = 21;
    ProgramRun run("huecrack_lost");
    run.write_file("G.SAV", g.bytes());
    // Space puts the first colour, red, in place 0 and Enter submits the column. The second Space
    // comes after the loss, and its capture must equal the one before. Only then does s uncover
    // the solution.
    ASSERT_EQ(run.run(enter_menu + load("G.SAV") + play +
                      "key Space\nkey Enter\nidle\ncells lost.bin\nkey Space\nidle\ncells still.bin\nkey s\nidle\n"
                      "cells shown.bin\n"),
              0)
        << run.errors();
    const Cells lost = read_cells(run, "lost.bin");
    const int t = top_row(3);
    EXPECT_EQ(lost.text(4, 4, 11), " Game Lost ");
    EXPECT_EQ(pegs(lost, 3, 21), "b.....");  // red in place 0
    EXPECT_EQ(lost.ch(5, t + 2), ' ');       // the solution stays covered
    EXPECT_EQ(lost.attr(5, t + 2), 0x6C);
    // Column 22 would begin at x = 76. The frame's line is still there, so no arrow was drawn over
    // it for a column that does not exist.
    EXPECT_EQ(lost.ch(x_of(22), t), 0xCD);   // no indicators past the last column
    EXPECT_EQ(read_cells(run, "still.bin").bytes, lost.bytes);  // nothing more is placed
    const Cells shown = read_cells(run, "shown.bin");
    EXPECT_EQ(shown.text(4, 4, 11), " Game Lost ");
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(shown.ch(5, t + 2 * (p + 1)), 0x08);
        EXPECT_EQ(shown.attr(5, t + 2 * (p + 1)), g.hidden[size_t(p)]);
    }
}

TEST(HuecrackProgram, WinningShowsTheSolutionAndOffersTheScore) {
    SavedGame g;
    // One place more than three makes a four-place game, which is why the helpers below are called
    // with 4.
    g.width = 1;
    g.hidden = {red, green, blue, yellow, 0};
    g.guess(0, {red, green, blue, yellow});
    g.guess(1, {0, 0, 0, 0});
    g.column = 1;
    ProgramRun run("huecrack_won");
    run.write_file("W.SAV", g.bytes());
    // Column 0 was right already, but a loaded game is judged on the next column:
    // place the pieces of column 1 by keys (Right moves the colour, Down the place).
    const std::string place_all =
        "key Space\nkey Down\nkey Right\nkey Space\nkey Down\nkey Right\nkey Space\nkey Down\nkey Right\nkey Space\n";
    // The winning Enter brings up the score table, which waits for a name. The play screen can be
    // captured again only after ANN and Enter have been given.
    ASSERT_EQ(run.run(enter_menu + load("W.SAV") + play + place_all + "key Enter\nidle\ncells won.bin\n"
                      "type ANN\nkey Enter\nidle\ncells after.bin\n"),
              0)
        << run.errors();
    const Cells won = read_cells(run, "won.bin");
    EXPECT_TRUE(screen_has(won, "Huecrack High Scores"));
    EXPECT_TRUE(screen_has(won, "25"));  // 5 + 22 - 2 columns
    const Cells after = read_cells(run, "after.bin");
    const int t = top_row(4);
    EXPECT_EQ(after.text(4, 4, 11), " Game Won  ");
    EXPECT_EQ(pegs(after, 4, 1), "bbbb..");
    // Winning uncovers the solution by itself; no s key is sent in this test.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(after.attr(5, t + 2 * (p + 1)), g.hidden[size_t(p)]);
}

TEST(HuecrackProgram, HiddenColoursComeFromTheFirstOfTheSet) {
    // Eight colours, three places: only the first four colours of the set are hidden.
    ProgramRun run("huecrack_hidden");
    std::string script = enter_menu + "key d\nkey d\nidle\nkey n\nkey n\nidle\nkey e\nidle\nkey r\nkey r\nidle\n" + play;
    constexpr int games = 24;
    // The s key uncovers the hidden colours so that the capture can read them. It also ends that
    // game, and the next n starts a fresh one with a new draw.
    for (int i = 0; i < games; ++i) script += "key n\nwait 80\nkey s\nidle\ncells g" + std::to_string(i) + ".bin\n";
    ASSERT_EQ(run.run(script), 0) << run.errors();
    std::set<uint8_t> seen;
    const Cells first = read_cells(run, "g0.bin");
    std::vector<uint8_t> set;
    // The set is read from the colour buttons, which stand in two rows of four: button 5 is at x =
    // 64 + 3 = 67, row 5. One capture is enough because the options do not change between the
    // games.
    for (int i = 0; i < 8; ++i) set.push_back(first.attr(64 + 3 * (i % 4), 3 + 2 * (i / 4)));
    // All eight must differ, or a colour found among the first four could equally be one of the
    // last four.
    EXPECT_EQ(std::set<uint8_t>(set.begin(), set.end()).size(), 8u);
    for (int i = 0; i < games; ++i) {
        const Cells c = read_cells(run, "g" + std::to_string(i) + ".bin");
        std::set<uint8_t> row;
        for (int p = 0; p < 3; ++p) {
            const uint8_t colour = c.attr(5, top_row(3) + 2 * (p + 1));
            // The piece character shows that the solution is really uncovered; the attribute of a
            // covered cell would be no hidden colour.
            ASSERT_EQ(c.ch(5, top_row(3) + 2 * (p + 1)), 0x08);
            EXPECT_NE(std::find(set.begin(), set.begin() + 4, colour), set.begin() + 4) << "game " << i;
            row.insert(colour);
            seen.insert(colour);
        }
        // Three different values in three places: without blanks, no colour is hidden twice in one
        // game.
        EXPECT_EQ(row.size(), 3u);
    }
    // This checks the other side, that the draw is not narrower than four colours. If draws are
    // even, a given colour is absent from one game in four, so its absence from all 24 is
    // practically impossible.
    EXPECT_EQ(seen.size(), 4u);
}

TEST(HuecrackProgram, ColourAndPlaceKeysWrap) {
    ProgramRun run("huecrack_wrap");
    // Left and Up from the first colour and place must wrap to the last, then Right and Down back
    // to the first. KP4 and KP8 repeat the first step, so they must act exactly as Left and Up.
    ASSERT_EQ(run.run(enter_menu + play + "cells start.bin\nkey Left\nkey Up\nidle\ncells last.bin\n"
                      "key Right\nkey Down\nidle\ncells first.bin\nkey KP4\nkey KP8\nidle\ncells keypad.bin\n"),
              0)
        << run.errors();
    const int t = top_row(3);
    // With four colours the buttons are in a single row, and the arrow stands one cell before the
    // selected one. The result -1 means that no arrow was found, which no check expects.
    const auto colour_arrow_at = [](const Cells& c) {
        for (int i = 0; i < 4; ++i)
            if (c.ch(64 + 3 * i - 1, 4) == 0x1A) return i;
        return -1;
    };
    // Looks in column 9, just left of board column 0, so it works only while that column is the
    // current one.
    const auto place_arrow_at = [t](const Cells& c) {
        for (int p = 0; p < 3; ++p)
            if (c.ch(9, t + 2 * (p + 1)) == 0x1A) return p;
        return -1;
    };
    const Cells start = read_cells(run, "start.bin");
    // No game has been started, so the test also shows that both selections can be moved before
    // one is.
    EXPECT_EQ(start.text(4, 4, 11), "Not Started");
    EXPECT_EQ(colour_arrow_at(start), 0);
    EXPECT_EQ(place_arrow_at(start), 0);
    EXPECT_EQ(colour_arrow_at(read_cells(run, "last.bin")), 3);
    EXPECT_EQ(place_arrow_at(read_cells(run, "last.bin")), 2);
    EXPECT_EQ(colour_arrow_at(read_cells(run, "first.bin")), 0);
    EXPECT_EQ(place_arrow_at(read_cells(run, "first.bin")), 0);
    EXPECT_EQ(colour_arrow_at(read_cells(run, "keypad.bin")), 3);
    EXPECT_EQ(place_arrow_at(read_cells(run, "keypad.bin")), 2);
}

TEST(HuecrackProgram, NewGameByMouseAndPlacingByClicks) {
    ProgramRun run("huecrack_mouse");
    const int t = top_row(3);
    // The buttons on row 24 are New Game at 28, the solution at 72 and the way back to the menu at
    // 44. The click at 68 hits the second cell of the colour button that starts at 67. The right
    // click is far from the current place and still submits the column.
    ASSERT_EQ(run.run(enter_menu + play + "click 28 24\nidle\ncells new.bin\nclick 68 4\nclick 10 " +
                      std::to_string(t + 4) + "\nidle\ncells placed.bin\nclick 30 4 right\nidle\ncells next.bin\n" +
                      // Between two place rows nothing happens; the second cell of a place counts.
                      "click " + std::to_string(x_of(1)) + " " + std::to_string(t + 5) + "\nclick " +
                      std::to_string(x_of(1) + 1) + " " + std::to_string(t + 2) + "\nidle\ncells top.bin\n" +
                      "key Esc\nidle\ncells emptied.bin\nclick 72 24\nidle\ncells solution.bin\n"
                      "click 44 24\nidle\ncells left.bin\n"),
              0)
        << run.errors();
    const Cells fresh = read_cells(run, "new.bin");
    EXPECT_EQ(fresh.text(4, 4, 11), "In Progress");
    const Cells placed = read_cells(run, "placed.bin");
    EXPECT_EQ(placed.ch(66, 4), 0x1A);                     // colour 1 selected
    EXPECT_EQ(placed.ch(9, t + 4), 0x1A);                  // place 1 current
    EXPECT_EQ(placed.ch(10, t + 4), 0x08);                 // and filled
    EXPECT_EQ(placed.attr(10, t + 4), placed.attr(67, 4));
    const Cells next = read_cells(run, "next.bin");
    EXPECT_EQ(next.ch(x_of(1), t), 0x19);                  // the right button submitted the column
    EXPECT_EQ(next.ch(x_of(1) - 1, t + 4), 0x1A);          // same place
    const Cells top = read_cells(run, "top.bin");
    EXPECT_EQ(top.ch(x_of(1) - 1, t + 2), 0x1A);           // place 0 current
    EXPECT_EQ(top.ch(x_of(1), t + 2), 0x08);               // and filled
    // 0xB0 is the character of an empty place. The click on row t + 5 lies just below place 1, so
    // a hit test that rounded up to the nearest place would have filled it.
    EXPECT_EQ(top.ch(x_of(1), t + 4), 0xB0);               // place 1 untouched by the click below it
    const Cells emptied = read_cells(run, "emptied.bin");  // Esc empties the current place
    EXPECT_EQ(emptied.ch(x_of(1), t + 2), 0xB0);
    EXPECT_EQ(emptied.attr(x_of(1), t + 2), 0x40);
    const Cells solution = read_cells(run, "solution.bin");
    // The hidden colours are drawn at random, so only the piece character is checked here and not
    // the colour.
    for (int p = 0; p < 3; ++p) EXPECT_EQ(solution.ch(5, t + 2 * (p + 1)), 0x08) << p;
    EXPECT_TRUE(screen_has(read_cells(run, "left.bin"), "Huecrack Main Menu"));
}

// A quick click (a tap, or a press and release the program was too busy to see
// apart) reaches the program in one batch: the mouse driver keeps the press for the
// next status read, so New Game, a colour and a place each take it.
TEST(HuecrackProgram, ClicksReleasedBeforeTheProgramLooksStillCount) {
    ProgramRun run("huecrack_quick_clicks");
    const int t = top_row(3);
    // There is no idle between press and release, so the program gets no turn to see the button
    // held down. The idle comes after both, when the button is already up.
    const auto quick_click = [](int column, int row) {
        return "mouse " + std::to_string(column) + " " + std::to_string(row) + "\npress left\nrelease\nidle\n";
    };
    ASSERT_EQ(run.run(enter_menu + play + quick_click(28, 24) + "cells new.bin\n" + quick_click(68, 4) +
                      quick_click(10, t + 4) + "cells placed.bin\n"),
              0)
        << run.errors();
    EXPECT_EQ(read_cells(run, "new.bin").text(4, 4, 11), "In Progress");
    const Cells placed = read_cells(run, "placed.bin");
    EXPECT_EQ(placed.ch(66, 4), 0x1A);     // colour 1 selected
    EXPECT_EQ(placed.ch(10, t + 4), 0x08);  // place 1 filled with it
    EXPECT_EQ(placed.attr(10, t + 4), placed.attr(67, 4));
}

TEST(HuecrackProgram, OptionsClearTheGameOnlyWhenTheyChange) {
    SavedGame g;
    g.hidden = {red, green, blue, 0, 0};
    g.column = 2;
    ProgramRun run("huecrack_options");
    run.write_file("G.SAV", g.bytes());
    const std::string options = "key d\nkey d\nidle\n";
    const std::string back = "key r\nkey r\nidle\n";
    // Four visits to the options. The first changes nothing; the second switches blanks on and off
    // again; the third leaves them on; the fourth sees them still on, then sets five places and
    // four colours. The play screen after each of the first three tells whether the loaded game
    // survived.
    ASSERT_EQ(run.run(enter_menu + load("G.SAV") + options + back + play + "cells kept.bin\nkey q\nidle\n" +
                      options + "key b\nkey b\nidle\ncells yes.bin\nkey b\nidle\ncells no.bin\n" + back + play +
                      "cells toggled_back.bin\nkey q\nidle\n" + options + "key b\nkey b\nidle\n" + back + play +
                      "cells cleared.bin\nkey q\nidle\n" + options + "cells reopened.bin\n" +
                      "key w\nkey w\nidle\nkey i\nidle\nkey n\nkey n\nidle\nkey f\nidle\n" + back + play +
                      "cells six.bin\n"),
              0)
        << run.errors();
    EXPECT_EQ(read_cells(run, "kept.bin").text(4, 4, 11), "In Progress");
    // The blank item in place, without leaving the menu; back to "No " in the same visit.
    const auto blank_item = [](const Cells& c) {
        for (int row = 0; row < 25; ++row) {
            const std::string r = c.row(row);
            const size_t at = r.find("Blank Spaces? ");
            if (at != std::string::npos) return r.substr(at + 14, 3);
        }
        return std::string("?");
    };
    EXPECT_EQ(blank_item(read_cells(run, "yes.bin")), "Yes");
    EXPECT_EQ(blank_item(read_cells(run, "no.bin")), "No ");
    // The blanks were toggled twice in this visit, so the options ended as they began. What counts
    // is the difference between entering and leaving, not that a key was pressed.
    EXPECT_EQ(read_cells(run, "toggled_back.bin").text(4, 4, 11), "In Progress");
    EXPECT_EQ(read_cells(run, "cleared.bin").text(4, 4, 11), "Not Started");
    EXPECT_EQ(blank_item(read_cells(run, "reopened.bin")), "Yes");
    // Five places chosen first, four colours after: six colours, five places.
    const Cells six = read_cells(run, "six.bin");
    EXPECT_EQ(six.ch(64, 3), 0x08);
    // The eight-colour buttons start at 64, 67, 70 and 73, so a button at 72 belongs to the
    // wider-spaced six-colour layout. The check at 70 below excludes the other one.
    EXPECT_EQ(six.ch(72, 5), 0x08);
    EXPECT_NE(six.ch(70, 3), 0x08);  // where the eight-colour layout has a button
    EXPECT_EQ(six.ch(9, top_row(5) + 2), 0x1A);
    EXPECT_EQ(top_row(5), 7);
    EXPECT_EQ(six.ch(10, 7 + 10), 0xB0);  // a fifth place row
}

TEST(HuecrackProgram, FourColoursChosenWhileFivePlacesEndsWithSix) {
    ProgramRun run("huecrack_five_four");
    // Here the menu is left between the two choices, while the test above makes both in one visit.
    // The rise to six colours must therefore also work against five places that were already in
    // force.
    ASSERT_EQ(run.run(enter_menu + "key d\nkey d\nidle\nkey w\nkey w\nidle\nkey i\nidle\nkey r\nkey r\nidle\n"
                                   "key d\nkey d\nidle\nkey n\nkey n\nidle\nkey f\nidle\nkey r\nkey r\nidle\n" +
                      play + "cells six.bin\n"),
              0)
        << run.errors();
    const Cells six = read_cells(run, "six.bin");
    EXPECT_EQ(six.ch(72, 5), 0x08);
}

TEST(HuecrackProgram, SavedGameRoundTripOnANewRun) {
    ProgramRun first("huecrack_save");
    // A new game, one column submitted, one piece placed on the second, then saved.
    ASSERT_EQ(first.run(enter_menu + play + "key n\nidle\nkey Space\nkey Down\nkey Right\nkey Space\nkey Enter\n"
                                            "key Down\nkey Space\nidle\ncells play.bin\nkey q\nidle\n"
                                            "key s\nkey s\nidle\ntype SAVED.HC\nkey Enter\nidle\n"),
              0)
        << first.errors();
    const std::vector<uint8_t> saved = first.read_file("c/SAVED.HC");
    // The size is 153 words: 16 for buttons, 8 colours, 4 single values, 120 for the board and 5
    // hidden. It is asserted first because the lines below index into the data.
    ASSERT_EQ(saved.size(), 306u);
    EXPECT_EQ(saved[54], 1);  // column
    EXPECT_EQ(saved[52], 2);  // place
    EXPECT_EQ(saved[48], 0);  // width
    EXPECT_NE(saved[56], 0);  // board(0, 0)

    // A separate run starts without any game, so whatever the second screen shows of the board
    // must have come from the file.
    ProgramRun second("huecrack_reload");
    second.write_file("SAVED.HC", saved);
    ASSERT_EQ(second.run(enter_menu + load("SAVED.HC") + play + "cells play.bin\n"), 0) << second.errors();
    const Cells before = read_cells(first, "play.bin");
    const Cells after = read_cells(second, "play.bin");
    // The board box (the colour arrow starts again on the first colour).
    for (int row = 8; row <= 22; ++row)
        for (int column = 2; column < 78; ++column) {
            // Stops at the first difference and prints its position, as one shift in the layout
            // would otherwise report hundreds of cells.
            ASSERT_EQ(after.ch(column, row), before.ch(column, row)) << column << "," << row;
            ASSERT_EQ(after.attr(column, row), before.attr(column, row)) << column << "," << row;
        }
    EXPECT_EQ(after.text(4, 4, 11), "In Progress");
}

TEST(HuecrackProgram, FilesThatAreNotSavedGamesChangeNothing) {
    SavedGame g;
    g.hidden = {red, green, blue, 0, 0};
    g.guess(0, {red, green, green});
    g.column = 1;
    const std::vector<uint8_t> good = g.bytes();
    // Each file below is a copy of the good one with a single fault, so a refusal can be put down
    // to that fault. This one ends inside the board; the next has all the data and one byte too
    // many.
    std::vector<uint8_t> short_file(good.begin(), good.begin() + 100);
    std::vector<uint8_t> long_file = good;
    long_file.push_back(0);
    std::vector<uint8_t> wide = good;
    // Width 7 would mean ten places, while the board and the solution have room for five.
    wide[48] = 7;
    std::vector<uint8_t> far_column = good;
    // Column 40 is beyond the 22 that can be played, and beyond the 24 words that one place has in
    // the board.
    far_column[54] = 40;
    std::vector<uint8_t> odd_colour = good;
    // Offset 58 is word 1 of the board, place 0 of column 1. The value 0x12 is neither 0 nor one
    // of the colours in the file's own set.
    odd_colour[56 + 2] = 0x12;

    ProgramRun run("huecrack_hostile");
    run.write_file("GOOD.SAV", good);
    run.write_file("SHORT.SAV", short_file);
    run.write_file("LONG.SAV", long_file);
    run.write_file("WIDE.SAV", wide);
    run.write_file("FAR.SAV", far_column);
    run.write_file("ODD.SAV", odd_colour);
    std::string script = enter_menu + load("GOOD.SAV") + play + "cells good.bin\nkey q\nidle\n";
    // Each bad file is loaded over the same good game, and the Enter after the capture closes the
    // message so that the next load starts from the menu.
    for (const char* name : {"SHORT", "LONG", "WIDE", "FAR", "ODD"})
        script += load(std::string(name) + ".SAV") + "cells " + name + ".bin\nkey Enter\nidle\n";
    script += play + "cells after.bin\n";
    ASSERT_EQ(run.run(script), 0) << run.errors();
    for (const char* name : {"SHORT", "LONG", "WIDE", "FAR", "ODD"}) {
        const Cells c = read_cells(run, std::string(name) + ".bin");
        EXPECT_TRUE(screen_has(c, "That file is not")) << name;
        EXPECT_TRUE(screen_has(c, "Oops")) << name;
    }
    const Cells good_screen = read_cells(run, "good.bin");
    const Cells after = read_cells(run, "after.bin");
    // After five refusals the board must read as it did before them. These rows compare characters
    // only, so the pegs are checked separately, as black and white differ just in their attribute.
    for (int row = 7; row <= 22; ++row) EXPECT_EQ(after.row(row), good_screen.row(row)) << row;
    EXPECT_EQ(pegs(after, 3, 0), "bbw...");
}

TEST(HuecrackProgram, TheSolutionKeyEndsTheGameButLeavesTheStatus) {
    SavedGame g;
    g.hidden = {red, green, blue, 0, 0};
    g.column = 3;
    ProgramRun run("huecrack_solution");
    run.write_file("G.SAV", g.bytes());
    // s uncovers the solution in the running game, and the Space and Enter that follow must be
    // ignored. Back in the menu, s pressed twice asks to save, which is refused because the game
    // is over.
    ASSERT_EQ(run.run(enter_menu + load("G.SAV") + play + "key s\nidle\ncells shown.bin\nkey Space\nkey Enter\nidle\n"
                      "cells after.bin\nkey q\nidle\nkey s\nkey s\nidle\ncells message.bin\n"),
              0)
        << run.errors();
    const Cells shown = read_cells(run, "shown.bin");
    // The status line still says In Progress although the game has ended, so it cannot be used to
    // tell whether a game can be played on or saved.
    EXPECT_EQ(shown.text(4, 4, 11), "In Progress");
    EXPECT_EQ(shown.attr(5, top_row(3) + 2), red);
    const Cells after = read_cells(run, "after.bin");
    EXPECT_EQ(after.bytes, shown.bytes);  // nothing placed, nothing submitted
    EXPECT_TRUE(screen_has(read_cells(run, "message.bin"), "that you can save!"));
}

TEST(HuecrackProgram, SavingWithoutAGameSaysSo) {
    ProgramRun run("huecrack_nothing");
    // Saving is chosen straight after entering the menu, before any game exists. The o key closes
    // the message, and the menu must then be showing again.
    ASSERT_EQ(run.run(enter_menu + "key s\nkey s\nidle\ncells m.bin\nkey o\nidle\ncells menu.bin\n"), 0)
        << run.errors();
    // The message takes two rows, so its two parts are looked for separately; screen_has would not
    // find the sentence as a whole.
    EXPECT_TRUE(screen_has(read_cells(run, "m.bin"), "You don't have a game in progress"));
    EXPECT_TRUE(screen_has(read_cells(run, "m.bin"), "that you can save!"));
    EXPECT_TRUE(screen_has(read_cells(run, "menu.bin"), "Huecrack Main Menu"));
}

}  // namespace
