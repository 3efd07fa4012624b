// leapstone_test.cpp: Leapstone played through the headless host: the first board,
// setting up, every refused jump, keys and clicks, Done with its score, and the
// options that do and do not end a game.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

using test_support::Cells;
using test_support::ProgramRun;
using test_support::read_cells;

// Plays Leapstone by feeding text scripts of keys and clicks to a fresh ProgramRun, then reading
// back the screen snapshots that the script saved with "cells". The constants here are script
// pieces that must be chained in menu order: enter_game first, then enter_play or enter_options,
// and leave_play before going to another menu or quitting. board_of turns a snapshot into pegs,
// holes and cursor through the same Geometry that click uses to aim the mouse, so reading and
// clicking agree on where a cell lies. The tests compare such boards, along with raw text and
// colour attributes, between stages of one script.
const std::string enter_game = "key L\nkey L\nidle\n";
const std::string enter_play = "key p\nkey p\nidle\n";
const std::string leave_play = "key q\nidle\n";
const std::string enter_options = "key g\nkey g\nidle\n";
const std::string quit_program = "key q\nkey q\nidle\nkey y\nidle\n";

// Board size in cells and the screen position of the top left corner of its box. Two more cells
// per side move the box 3 columns left and 1 row up, which keeps the board centred. The tests
// index the table directly, so the order matters: 0 is the 8 x 8 board and 3 the 14 x 14 one.
struct Geometry {
    int size, left, top;
};
constexpr Geometry geometries[] = {{8, 25, 11}, {10, 22, 10}, {12, 19, 9}, {14, 16, 8}};

// Cells are three columns apart and start three columns inside the box. On the 8 x 8 board column
// 0 is at 25 + 3 = 28 and column 7 at 28 + 21 = 49.
int screen_column(const Geometry& g, int column) { return g.left + 3 + 3 * column; }
int screen_row(const Geometry& g, int row) { return g.top + 1 + row; }

// What the screen shows of the board: 'o' peg, '.' hole, row by row, and where the
// selected cell is (white or black on light grey).
struct Board {
    std::string cells;
    // Stays -1 when no cell is drawn as selected.
    int cursor_column = -1, cursor_row = -1;
    uint8_t background = 0;  // of the plain cells
    // Row-major lookup. A column past the edge is not caught unless it leaves the string: with
    // size 8, column 8 of row 0 reads column 0 of row 1.
    char at(int size, int column, int row) const { return cells.at(size_t(row * size + column)); }
};

Board board_of(const Cells& c, const Geometry& g) {
    Board board;
    for (int row = 0; row < g.size; ++row) {
        for (int column = 0; column < g.size; ++column) {
            const int x = screen_column(g, column), y = screen_row(g, row);
            // Any cell without the peg glyph means the board is not on screen. The empty Board
            // returned then fails comparisons with a real board, and at() throws instead of
            // reading a wrong cell.
            if (c.ch(x, y) != 0x07) return {};
            const uint8_t attribute = c.attr(x, y);
            // The high four bits are the background, and 7 is light grey, used for the selected
            // cell alone. Its background is therefore kept out of `background`, which ends up as
            // that of the last plain cell.
            if (attribute >> 4 == 7) {
                board.cursor_column = column;
                board.cursor_row = row;
            } else {
                board.background = uint8_t(attribute & 0xF0);
            }
            // The low four bits are the foreground, and bright white marks a peg whether or not
            // the cell is selected: 0x1F and 0x7F are pegs, 0x10 and 0x70 are holes.
            board.cells += (attribute & 0x0F) == 0x0F ? 'o' : '.';
        }
    }
    return board;
}

// Gives every press its own idle. Asking for at least as many presses as the board has cells per
// side brings the cursor to the edge from any start.
std::string keys(const std::string& key, int times) {
    std::string script;
    for (int i = 0; i < times; ++i) script += "key " + key + "\nidle\n";
    return script;
}

std::string click(const Geometry& g, int column, int row, const char* button = "left") {
    return "click " + std::to_string(screen_column(g, column)) + " " + std::to_string(screen_row(g, row)) + " " +
           button + "\nidle\n";
}

// Runs from the options menu: opens the size menu, then picks a size by its key. In these tests
// '4' gives the 14 x 14 board and '8' the 8 x 8 one.
std::string size_choice(char key) { return "key d\nkey d\nidle\nkey " + std::string(1, key) + "\nidle\n"; }

uint16_t score_at(const std::vector<uint8_t>& hiscores, int entry) {
    // Scores are 16-bit, low byte first. Entry 25 is in bytes 50 and 51, so 3 followed by 0 reads
    // as 3.
    return uint16_t(hiscores.at(size_t(entry) * 2) | hiscores.at(size_t(entry) * 2 + 1) << 8);
}

TEST(LeapstoneProgram, FirstVisitShowsAFullBoard) {
    ProgramRun run("leap_first");
    // Right, Shift+Down and Done are all pressed before a game is dealt, so the checks below also
    // show that none of them had an effect.
    ASSERT_EQ(run.run(enter_game + enter_play + "key Right\nidle\nkey Shift+Down\nidle\nkey d\nidle\ncells c.bin\n"), 0)
        << run.errors();
    const Cells c = read_cells(run, "c.bin");
    EXPECT_EQ(c.text(34, 2, 9), "Leapstone");
    EXPECT_EQ(c.text(4, 2, 11), "Game Status");
    EXPECT_EQ(c.text(4, 4, 11), "Not Started");
    EXPECT_EQ(c.text(67, 2, 5), "Count");
    // The trailing blanks are part of the check: digits left over from a longer number would fail
    // it.
    EXPECT_EQ(c.text(68, 4, 5), "0    ");
    EXPECT_EQ(c.attr(68, 4), 0x4D);
    EXPECT_EQ(c.ch(0, 8), 0xB1);
    EXPECT_EQ(c.attr(0, 8), 0x57);
    EXPECT_EQ(c.text(0, 24, 11), "     [D]one");
    EXPECT_EQ(c.attr(25, 11), 0x1F);  // the board box in white on blue
    const Board board = board_of(c, geometries[0]);
    EXPECT_EQ(board.cells, std::string(64, 'o'));
    EXPECT_EQ(board.background, 0x10);
    // Before a game nothing moves: the cursor stays on the first cell.
    EXPECT_EQ(board.cursor_column, 0);
    EXPECT_EQ(board.cursor_row, 0);
    EXPECT_EQ(c.attr(28, 12), 0x7F);
}

// Keys: every refused jump, the edges; then clicks; then Done with its score in the table.
TEST(LeapstoneProgram, JumpsKeysClicksAndDone) {
    const Geometry& g = geometries[0];
    const std::string deal = enter_game + enter_play + "key n\nidle\ncells dealt.bin\n";
    int c = 0, r = 0;
    {
        // The hole's position is needed to write the main script, so a separate run finds it
        // first. This depends on the same opening script dealing the same hole again in the second
        // run.
        ProgramRun first("leap_jumps_deal");
        ASSERT_EQ(first.run(deal), 0) << first.errors();
        const Cells dealt = read_cells(first, "dealt.bin");
        EXPECT_EQ(dealt.text(4, 4, 11), "In Progress");
        const Board board = board_of(dealt, g);
        c = board.cursor_column;
        r = board.cursor_row;
        // The hole lies at least two cells from each edge. The script relies on this, since c + 2
        // and r + 2 must be on the board: with c = 5 the jumping peg starts in column 7, the last
        // one.
        ASSERT_GE(c, 2);
        ASSERT_LE(c, 5);
        ASSERT_GE(r, 2);
        ASSERT_LE(r, 5);
        EXPECT_EQ(dealt.attr(screen_column(g, c), screen_row(g, r)), 0x70);  // a selected hole
        std::string expected(64, 'o');
        expected[size_t(r * 8 + c)] = '.';
        EXPECT_EQ(board.cells, expected);
    }
    ProgramRun run("leap_jumps");
    // The cursor starts on the hole at (c, r). Shift+Left from c + 1 would cross that hole, and
    // Shift+Right from c + 2 would land on c + 4, a peg for c up to 3 and off the board for 4 and
    // 5. The next Shift+Left is the first legal jump. Eight presses of Up and Left then pass the
    // corner from any cell, and the clicks go back to the holes that the jump left in row r.
    const std::string script =
        deal + "key Shift+Up\nidle\n"                               // from a hole
        + "key Right\nidle\nkey Shift+Left\nidle\n"                // over a hole
        + "key Right\nidle\nkey Shift+Right\nidle\ncells refused.bin\n"  // onto a peg, or off the board
        + "key Shift+Left\nidle\ncells jumped.bin\n"               // (c + 2, r) over (c + 1, r) into (c, r)
        + keys("Up", 8) + "key Shift+Up\nidle\n" + keys("Left", 8) + "key Shift+Left\nidle\ncells edge.bin\n" +
        click(g, c + 1, r) + "cells hole.bin\n"                     // a left click selects a hole
        + "click " + std::to_string(screen_column(g, 0) + 1) + " " + std::to_string(screen_row(g, 0)) + "\nidle\n" +
        click(g, c + 1, r + 2) + click(g, c + 2, r, "right")       // diagonal hole
        + click(g, c + 3, r + 2, "right")                           // a peg two away
        + click(g, c + 1, r + 1, "right") + "cells selected.bin\n"  // the neighbour
        + click(g, c + 1, r, "right") + "cells clicked.bin\n"      // (c + 1, r + 2) into (c + 1, r)
        + "key d\nidle\ncells done.bin\ntype Ivy\nkey Enter\nidle\ncells over.bin\n" + leave_play + quit_program;
    ASSERT_EQ(run.run(script), 0) << run.errors();

    const Board refused = board_of(read_cells(run, "refused.bin"), g);
    EXPECT_EQ(refused.cells, board_of(read_cells(run, "dealt.bin"), g).cells);
    // The two plain Right presses moved the cursor from c to c + 2, while the refused jumps left
    // it where it was.
    EXPECT_EQ(refused.cursor_column, c + 2);
    EXPECT_EQ(read_cells(run, "refused.bin").text(68, 4, 5), "0    ");

    const Cells jumped = read_cells(run, "jumped.bin");
    const Board after_jump = board_of(jumped, g);
    // A jump fills the landing cell and empties both the starting cell and the one jumped over.
    // The cursor travels with the peg.
    EXPECT_EQ(after_jump.at(8, c, r), 'o');
    EXPECT_EQ(after_jump.at(8, c + 1, r), '.');
    EXPECT_EQ(after_jump.at(8, c + 2, r), '.');
    EXPECT_EQ(after_jump.cursor_column, c);
    EXPECT_EQ(after_jump.cursor_row, r);
    EXPECT_EQ(jumped.attr(screen_column(g, c), screen_row(g, r)), 0x7F);
    EXPECT_EQ(jumped.attr(screen_column(g, c + 1), screen_row(g, r)), 0x10);
    EXPECT_EQ(jumped.text(68, 4, 5), "1    ");

    const Cells edge = read_cells(run, "edge.bin");  // the cursor stopped at the corner; no jump off the board
    EXPECT_EQ(board_of(edge, g).cursor_column, 0);
    EXPECT_EQ(board_of(edge, g).cursor_row, 0);
    EXPECT_EQ(board_of(edge, g).cells, after_jump.cells);
    EXPECT_EQ(edge.text(68, 4, 5), "1    ");

    const Board hole = board_of(read_cells(run, "hole.bin"), g);
    EXPECT_EQ(hole.cursor_column, c + 1);
    EXPECT_EQ(hole.cursor_row, r);
    EXPECT_EQ(read_cells(run, "hole.bin").attr(screen_column(g, c + 1), screen_row(g, r)), 0x70);

    // Right clicks that are not on an empty hole two cells straight away do nothing.
    const Board selected = board_of(read_cells(run, "selected.bin"), g);
    // The left click on (c + 1, r + 2) is the last thing that moved the cursor, so the three right
    // clicks after it neither jumped nor selected anything.
    EXPECT_EQ(selected.cursor_column, c + 1);
    EXPECT_EQ(selected.cursor_row, r + 2);
    EXPECT_EQ(selected.cells, after_jump.cells);

    const Cells clicked = read_cells(run, "clicked.bin");
    const Board after_click = board_of(clicked, g);
    // The same right button now jumps, because the target is a hole exactly two rows above the
    // selected peg with a peg between them.
    EXPECT_EQ(after_click.at(8, c + 1, r), 'o');
    EXPECT_EQ(after_click.at(8, c + 1, r + 1), '.');
    EXPECT_EQ(after_click.at(8, c + 1, r + 2), '.');
    EXPECT_EQ(after_click.cursor_column, c + 1);
    EXPECT_EQ(after_click.cursor_row, r);
    EXPECT_EQ(clicked.text(68, 4, 5), "2    ");

    EXPECT_EQ(read_cells(run, "done.bin").text(29, 7, 21), "Leapstone High Scores");
    EXPECT_EQ(read_cells(run, "done.bin").text(50, 9, 2), "3%");  // 100 x 2 / 64
    const Cells over = read_cells(run, "over.bin");
    EXPECT_EQ(over.text(4, 4, 11), " Game Over ");
    EXPECT_EQ(over.text(68, 4, 5), "2    ");  // the percentage shows when the screen is built again

    const std::vector<uint8_t> hiscores = run.read_file("c/HISCORES");
    // The table holds 30 scores of 2 bytes, then 30 names of 20 bytes: 60 + 600 = 660.
    ASSERT_EQ(hiscores.size(), 660u);
    // Entry 25: its score is at byte 50 and its name, padded with blanks, at 60 + 25 x 20 = 560.
    constexpr int entry = 5 * 5;
    // The stored score is the whole percentage, not the number of jumps: 200 / 64 is 3.125, kept
    // as 3.
    EXPECT_EQ(score_at(hiscores, entry), 3);
    EXPECT_EQ(std::string(hiscores.begin() + 60 + entry * 20, hiscores.begin() + 60 + entry * 20 + 20),
              "Ivy                 ");
}

// The command bar's labels act on a left click from their first to their last column;
// beside them, or with the right button, nothing happens, and Done needs a game.
TEST(LeapstoneProgram, CommandBarClicks) {
    std::string misses;
    // The columns just outside each label, plus 5 and 10, the two ends of Done, which must do
    // nothing while no game is running.
    for (const int column : {4, 5, 10, 11, 18, 25, 38, 49, 61, 68}) misses += "click " + std::to_string(column) + " 24\nidle\n";
    ProgramRun run("leap_bar");
    // Each label is clicked at both ends, in turn: New at 48 and 39, Help at 19 and 24, Done at 10
    // and 5, and the menu at 67 and 62. Done is tried at 4 and 11, and with the right button,
    // during a game, so that playing.bin shows a game still running after the misses.
    ASSERT_EQ(run.run(enter_game + enter_play + misses + "click 39 24 right\nidle\ncells missed.bin\n"
                      "click 48 24\nidle\ncells dealt.bin\nclick 19 24\nidle\ncells help.bin\nkey Enter\nidle\n"
                      "click 24 24\nidle\ncells help2.bin\nkey Enter\nidle\nclick 5 24 right\nidle\n"
                      "click 4 24\nidle\nclick 11 24\nidle\ncells playing.bin\n"
                      "click 10 24\nidle\ncells done.bin\nclick 39 24\nidle\n"
                      "click 5 24\nidle\ncells done2.bin\nclick 67 24\nidle\ncells menu.bin\n" + enter_play +
                      "click 62 24\nidle\ncells menu2.bin\n"),
              0)
        << run.errors();
    const Cells missed = read_cells(run, "missed.bin");
    EXPECT_EQ(missed.text(34, 2, 9), "Leapstone");
    EXPECT_EQ(missed.text(4, 4, 11), "Not Started");
    EXPECT_EQ(board_of(missed, geometries[0]).cells, std::string(64, 'o'));
    EXPECT_EQ(read_cells(run, "dealt.bin").text(4, 4, 11), "In Progress");
    // Also fails if the board could not be read, since an empty string has no hole in it.
    EXPECT_NE(board_of(read_cells(run, "dealt.bin"), geometries[0]).cells.find('.'), std::string::npos);
    for (const char* name : {"help.bin", "help2.bin"})
        EXPECT_NE(read_cells(run, name).row(6).find("The object of this game is to remove pegs"), std::string::npos)
            << name;
    EXPECT_EQ(read_cells(run, "playing.bin").text(4, 4, 11), "In Progress");
    for (const char* name : {"done.bin", "done2.bin"}) EXPECT_EQ(read_cells(run, name).text(4, 4, 11), " Game Over ") << name;
    for (const char* name : {"menu.bin", "menu2.bin"})
        EXPECT_NE(read_cells(run, name).row(6).find("Leapstone Main Menu"), std::string::npos) << name;
}

TEST(LeapstoneProgram, DoneAtOnceScoresNothing) {
    ProgramRun run("leap_done_at_once");
    // No peg has been jumped, so the score is 0 and Done goes straight to Game Over without asking
    // for a name. Coming back to the board then shows a fresh state, in which Done is ignored.
    ASSERT_EQ(run.run(enter_game + enter_play + "key n\nidle\nkey d\nidle\ncells over.bin\n" + leave_play + enter_play +
                      "cells again.bin\nkey d\nidle\ncells ignored.bin\n"),
              0)
        << run.errors();
    const Cells over = read_cells(run, "over.bin");
    EXPECT_EQ(over.text(4, 4, 11), " Game Over ");
    EXPECT_EQ(over.text(34, 2, 9), "Leapstone");  // no high-score box
    const Cells again = read_cells(run, "again.bin");
    EXPECT_EQ(again.text(4, 4, 11), "Not Started");
    EXPECT_EQ(again.text(68, 4, 5), "0    ");
    EXPECT_EQ(read_cells(run, "ignored.bin").text(4, 4, 11), "Not Started");  // no game, no Done
}

TEST(LeapstoneProgram, ColourKeepsTheGameSizeEndsIt) {
    ProgramRun run("leap_options");
    const Geometry& large = geometries[3];
    const Geometry& small = geometries[0];
    // A 14 x 14 game is started and its cursor driven to the far corner. The colour is changed in
    // the middle of that game and the board shown again, then the size is changed and the board
    // shown a third time. The doubled r steps back one menu, so it appears twice after the colour
    // menu.
    const std::string script =
        enter_game + enter_options + size_choice('4') + "key r\nkey r\nidle\n" + enter_play + "key n\nidle\n" +
        keys("Right", 14) + keys("Down", 14) + "cells large.bin\n" + leave_play +
        enter_options + "key c\nkey c\nidle\ncells colours.bin\nkey 3\nkey 3\nidle\ncells green.bin\n" +
        "key r\nkey r\nidle\ncells options.bin\nkey r\nkey r\nidle\n" + enter_play + "cells play.bin\n" + leave_play +
        enter_options + size_choice('8') + "key r\nkey r\nidle\n" + enter_play + "cells small.bin\n";
    ASSERT_EQ(run.run(script), 0) << run.errors();

    const Cells large_cells = read_cells(run, "large.bin");
    const Board large_board = board_of(large_cells, large);
    EXPECT_EQ(large_cells.ch(large.left, large.top), 0xC9);
    EXPECT_EQ(large_board.cells.size(), 196u);
    const size_t first_hole = large_board.cells.find('.');
    ASSERT_NE(first_hole, std::string::npos);
    // The dealt hole keeps two cells from each edge here too: 2 to 11 on a side of 14. The
    // remainder by 14 is the column and the quotient the row.
    EXPECT_GE(int(first_hole % 14), 2);
    EXPECT_LE(int(first_hole % 14), 11);
    EXPECT_GE(int(first_hole / 14), 2);
    EXPECT_LE(int(first_hole / 14), 11);
    EXPECT_EQ(large_board.cursor_column, 13);
    EXPECT_EQ(large_board.cursor_row, 13);

    // Menu 13: bar column 27, item 1 on row 8; samples at columns 33-34.
    const Cells colours = read_cells(run, "colours.bin");
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(colours.ch(33, 7 + k), 0x08) << k;
        // Item k shows its sample in colour k on the menu's light grey. Its key is one higher than
        // k, so key 3 picks item 2, green.
        EXPECT_EQ(colours.attr(33, 7 + k), 0x70 | k) << k;
    }
    // The mark 0xFB follows the current colour, so it must leave Blue when Green is chosen.
    EXPECT_EQ(colours.text(29, 8, 14), "2) -\x08\x08- Blue \xFB");
    EXPECT_EQ(read_cells(run, "green.bin").text(29, 8, 14), "2) -\x08\x08- Blue  ");
    EXPECT_EQ(read_cells(run, "green.bin").text(29, 9, 15), "3) -\x08\x08- Green \xFB");
    EXPECT_EQ(read_cells(run, "options.bin").attr(30, 11), 0x0F);  // menu 12 with its item 2 highlighted

    const Cells play = read_cells(run, "play.bin");
    EXPECT_EQ(play.text(4, 4, 11), "In Progress");
    const Board green = board_of(play, large);
    // Pegs and holes match those before the colour change, and the status is still In Progress:
    // only the colours differ.
    EXPECT_EQ(green.cells, large_board.cells);
    // Colour 2 in the high four bits, where blue gave 0x10. The box around the board changes with
    // it.
    EXPECT_EQ(green.background, 0x20);
    EXPECT_EQ(play.attr(large.left, large.top), 0x2F);

    const Cells small_cells = read_cells(run, "small.bin");
    EXPECT_EQ(small_cells.text(4, 4, 11), "Not Started");
    const Board small_board = board_of(small_cells, small);
    EXPECT_EQ(small_board.cells, std::string(64, 'o'));
    // The cursor was at 13, 13 on the large board, which the small one does not have, so it is now
    // on the last cell, 7, 7.
    EXPECT_EQ(small_board.cursor_column, 7);  // kept on the smaller board
    EXPECT_EQ(small_board.cursor_row, 7);
}

}  // namespace
