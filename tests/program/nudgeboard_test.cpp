// nudgeboard_test.cpp: Nudgeboard played through the headless host: the board for
// every size, moves and clicks, the colour menu, dealing, a solved game with its
// time and high score kept across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <string>

#include "tests/support/program_run.h"

namespace {

using test_support::Cells;
using test_support::ProgramRun;
using test_support::read_cells;

const std::string enter_game = "key N\nkey N\nidle\n";
const std::string enter_play = "key p\nkey p\nidle\n";
constexpr char empty_label = '.';

struct Geometry {
    int size, left, top, width, height;
};
constexpr Geometry geometries[] = {{3, 31, 7, 17, 11}, {4, 28, 5, 22, 14}, {5, 26, 4, 27, 17}, {6, 23, 3, 32, 20}};

// The board as labels, row by row ('.' for the empty cell); empty when a cell is neither.
std::string board_of(const Cells& c, const Geometry& g) {
    std::string labels;
    for (int row = 0; row < g.size; ++row) {
        for (int column = 0; column < g.size; ++column) {
            const int x = g.left + 1 + 5 * column, y = g.top + 1 + 3 * row;
            if (c.text(x, y, 5) == "\xB1\xB1\xB1\xB1\xB1" && c.attr(x, y) == 0x07) labels += empty_label;
            else if (c.text(x, y, 5) == "\xC9\xCD\xCD\xCD\xBB" && c.ch(x, y + 1) == 0xBA && c.ch(x + 4, y + 1) == 0xBA)
                labels += char(c.ch(x + 2, y + 1));
            else return "";
        }
    }
    return labels;
}

std::string ordered(int size) {
    const std::string all = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXY";
    return all.substr(0, size_t(size * size - 1)) + empty_label;
}

std::string size_keys(int size) { return "key d\nkey d\nidle\nkey " + std::to_string(size) + "\nidle\n"; }

uint16_t score_at(const std::vector<uint8_t>& hiscores, int entry) {
    return uint16_t(hiscores.at(size_t(entry) * 2) | hiscores.at(size_t(entry) * 2 + 1) << 8);
}

TEST(NudgeboardProgram, FirstBoardOfEverySize) {
    ProgramRun run("nudge_sizes");
    std::string script = enter_game;
    for (const auto& g : geometries) {
        script += size_keys(g.size) + enter_play + "cells s" + std::to_string(g.size) + ".bin\nkey q\nidle\n";
    }
    ASSERT_EQ(run.run(script), 0) << run.errors();
    for (const auto& g : geometries) {
        const Cells c = read_cells(run, "s" + std::to_string(g.size) + ".bin");
        SCOPED_TRACE(g.size);
        EXPECT_EQ(c.text(34, 1, 10), "Nudgeboard");
        EXPECT_EQ(c.text(4, 1, 11), "Not Started");
        EXPECT_EQ(c.attr(4, 1), 0x4D);
        EXPECT_EQ(c.ch(0, 5), 0xB1);
        EXPECT_EQ(c.attr(0, 5), 0x37);
        EXPECT_EQ(c.text(0, 24, 18), "           [H]elp ");
        // The board box: its corners and its yellow-on-blue frame.
        EXPECT_EQ(c.ch(g.left, g.top), 0xC9);
        EXPECT_EQ(c.attr(g.left, g.top), 0x1E);
        EXPECT_EQ(c.ch(g.left + g.width - 1, g.top + g.height - 1), 0xBC);
        EXPECT_EQ(board_of(c, g), ordered(g.size));
        // The colour mix: tile v on background v mod 8.
        for (int v = 0; v < g.size * g.size - 1; ++v) {
            const int x = g.left + 1 + 5 * (v % g.size), y = g.top + 1 + 3 * (v / g.size);
            EXPECT_EQ(c.attr(x + 2, y + 1), (v % 8) * 16 + 15) << v;
        }
    }
}

TEST(NudgeboardProgram, MovesKeysAndClicks) {
    // 3 x 3, empty cell at the bottom right. Cell (c, r) is clicked at its label.
    auto click = [](int column, int row) {
        return "click " + std::to_string(33 + 5 * column + 1) + " " + std::to_string(9 + 3 * row) + "\nidle\n";
    };
    ProgramRun run("nudge_moves");
    const std::string script = enter_game + enter_play +
                               "key Up\nidle\nkey Left\nidle\ncells edge.bin\n" +       // nothing below or right
                               click(0, 2) + click(1, 1) + click(2, 2) + "click 10 10\nidle\ncells none.bin\n" +
                               click(2, 1) + "cells click.bin\n" +                      // tile 5 slides down
                               "key Right\nidle\nkey Up\nidle\nkey Up\nidle\ncells d.bin\n" +
                               "key Left\nidle\nkey Down\nidle\nkey Left\nidle\ncells e.bin\n" +
                               "key Down\nidle\nkey Down\nidle\nkey KP6\nidle\ncells top.bin\n" +
                               "key KP4\nidle\nkey KP8\nidle\nkey KP8\nidle\nkey KP6\nidle\nkey KP2\nidle\nkey KP4\nidle\n"
                               "key KP8\nidle\ncells back.bin\n";
    ASSERT_EQ(run.run(script), 0) << run.errors();
    const Geometry& g = geometries[0];
    EXPECT_EQ(board_of(read_cells(run, "edge.bin"), g), "01234567.");
    EXPECT_EQ(board_of(read_cells(run, "none.bin"), g), "01234567.");
    EXPECT_EQ(board_of(read_cells(run, "click.bin"), g), "01234.675");
    EXPECT_EQ(board_of(read_cells(run, "d.bin"), g), "0123746.5");  // Right, Up, then Up refused
    EXPECT_EQ(board_of(read_cells(run, "e.bin"), g), "01237.654");  // Left, Down, then Left refused
    EXPECT_EQ(board_of(read_cells(run, "top.bin"), g), "0.1372654");  // Down, Down refused, keypad Right
    // Keypad arrows bring the tiles back; an ordered board is no win before a game is dealt.
    const Cells back = read_cells(run, "back.bin");
    EXPECT_EQ(board_of(back, g), ordered(3));
    EXPECT_EQ(back.text(4, 1, 11), "Not Started");
    EXPECT_EQ(back.text(34, 1, 10), "Nudgeboard");
}

// The command bar's labels act on a left click from their first to their last column;
// beside them, or with the right button, nothing happens.
TEST(NudgeboardProgram, CommandBarClicks) {
    std::string misses;
    for (const int column : {10, 17, 34, 45, 60, 67}) misses += "click " + std::to_string(column) + " 24\nidle\n";
    ProgramRun run("nudge_bar");
    ASSERT_EQ(run.run(enter_game + enter_play + misses + "click 35 24 right\nidle\ncells missed.bin\n"
                      "click 16 24\nidle\ncells help.bin\nkey Enter\nidle\nclick 11 24\nidle\ncells help2.bin\n"
                      "key Enter\nidle\nclick 44 24\nidle\ncells dealt.bin\nclick 35 24\nidle\ncells again.bin\n"
                      "click 66 24\nidle\ncells menu.bin\nkey p\nkey p\nidle\nclick 61 24\nidle\ncells menu2.bin\n"),
              0)
        << run.errors();
    const Cells missed = read_cells(run, "missed.bin");
    EXPECT_EQ(missed.text(34, 1, 10), "Nudgeboard");
    EXPECT_EQ(missed.text(4, 1, 11), "Not Started");
    EXPECT_EQ(board_of(missed, geometries[0]), ordered(3));
    for (const char* name : {"help.bin", "help2.bin"})
        EXPECT_NE(read_cells(run, name).text(0, 5, 80).find("The object of this game is to rearrange"), std::string::npos)
            << name;
    const Cells dealt = read_cells(run, "dealt.bin");
    EXPECT_EQ(dealt.text(4, 1, 11), "In Progress");
    EXPECT_NE(board_of(dealt, geometries[0]), ordered(3));
    EXPECT_NE(board_of(read_cells(run, "again.bin"), geometries[0]), board_of(dealt, geometries[0]));  // dealt anew
    for (const char* name : {"menu.bin", "menu2.bin"})
        EXPECT_NE(read_cells(run, name).row(5).find("Nudgeboard Main Menu"), std::string::npos) << name;
}

// The keys that bring a 3 x 3 board (labels as board_of gives them) into order,
// found breadth first. Up slides the tile below the empty cell up, and so on.
std::vector<std::string> solve_3x3(const std::string& start) {
    struct Step {
        int dx, dy;
        const char* key;
    };
    static constexpr Step steps[] = {{0, 1, "Up"}, {0, -1, "Down"}, {-1, 0, "Right"}, {1, 0, "Left"}};
    const std::string goal = ordered(3);
    std::map<std::string, std::pair<std::string, const char*>> came_from{{start, {"", nullptr}}};
    std::deque<std::string> queue{start};
    while (!queue.empty() && !came_from.count(goal)) {
        const std::string board = queue.front();
        queue.pop_front();
        const int empty = int(board.find(empty_label));
        for (const Step& step : steps) {
            const int column = empty % 3 + step.dx, row = empty / 3 + step.dy;
            if (column < 0 || column > 2 || row < 0 || row > 2) continue;
            std::string next = board;
            std::swap(next[size_t(empty)], next[size_t(row * 3 + column)]);
            if (came_from.emplace(next, std::make_pair(board, step.key)).second) queue.push_back(next);
        }
    }
    std::vector<std::string> keys;
    for (std::string at = goal; came_from.count(at) && came_from[at].second; at = came_from[at].first)
        keys.insert(keys.begin(), came_from[at].second);
    return keys;
}

TEST(NudgeboardProgram, DealingSwallowsKeysAndScrambles) {
    ProgramRun run("nudge_deal");
    ASSERT_EQ(run.run(enter_game + enter_play + "key n\nkey q\nkey q\nkey Esc\nidle\ncells dealt.bin\n"), 0) << run.errors();
    const Cells dealt = read_cells(run, "dealt.bin");
    EXPECT_EQ(dealt.text(34, 1, 10), "Nudgeboard");  // the two Q were lost: still playing
    EXPECT_EQ(dealt.text(4, 1, 11), "In Progress");
    const std::string board = board_of(dealt, geometries[0]);
    ASSERT_EQ(board.size(), 9u);
    EXPECT_NE(board, ordered(3));
}

// A dealt game, left for the menu and taken up again, solved: the score counts only
// the time on the play screen, enters the table with its name and survives a restart.
TEST(NudgeboardProgram, SolvedGameScoresPlayTimeOnly) {
    const std::string deal = enter_game + enter_play + "key n\nidle\ncells dealt.bin\n";
    std::vector<std::string> keys;
    {
        ProgramRun first("nudge_solve_deal");
        ASSERT_EQ(first.run(deal), 0) << first.errors();
        keys = solve_3x3(board_of(read_cells(first, "dealt.bin"), geometries[0]));
    }
    ASSERT_FALSE(keys.empty());
    int slide_ticks = 0;
    std::string moves;
    for (const std::string& key : keys) {
        moves += "key " + key + "\nidle\n";
        slide_ticks += key == "Left" || key == "Right" ? 4 : 2;  // frames less one, a tick each
    }
    ProgramRun run("nudge_solve");
    // Away from the screen, a Huecrack New Game sets the shared tick counter to 0.
    const std::string away = "wait 500\nkey m\nkey m\nidle\nkey h\nkey h\nidle\nkey p\nkey p\nidle\nkey n\nwait 80\nidle\n"
                             "key q\nidle\nkey m\nkey m\nidle\n" + enter_game;
    // Nor does a "Quit?" asked by Ctrl+Break in the middle of play, answered No.
    const std::string question = "break\nidle\nwait 300\nidle\nkey n\nidle\n";
    const std::string script = deal + question + "wait 100\nkey q\nidle\n" + away + enter_play + moves +
                               "cells entry.bin\ntype Ann\nkey Enter\nidle\ncells after.bin\n"
                               "key q\nidle\n" + enter_play + "cells next.bin\nkey q\nidle\nkey q\nkey q\nidle\nkey y\nidle\n";
    ASSERT_EQ(run.run(script), 0) << run.errors();
    const Cells entry = read_cells(run, "entry.bin");
    EXPECT_EQ(entry.text(28, 7, 22), "Nudgeboard High Scores");
    EXPECT_EQ(entry.text(28, 9, 21), "____________________ ");
    const Cells after = read_cells(run, "after.bin");
    EXPECT_EQ(board_of(after, geometries[0]), ordered(3));
    EXPECT_EQ(read_cells(run, "next.bin").text(4, 1, 11), "Not Started");  // the game is over

    const std::vector<uint8_t> hiscores = run.read_file("c/HISCORES");
    ASSERT_EQ(hiscores.size(), 660u);
    constexpr int entry_index = 5 * 4;
    EXPECT_EQ(score_at(hiscores, entry_index), 100 + slide_ticks + 72);  // the four-second notice counts
    EXPECT_EQ(std::string(hiscores.begin() + 60 + entry_index * 20, hiscores.begin() + 60 + entry_index * 20 + 20),
              "Ann                 ");
    EXPECT_EQ(score_at(hiscores, entry_index + 1), 61199);

    ProgramRun again("nudge_solve_again");
    again.write_file("HISCORES", hiscores);
    ASSERT_EQ(again.run(enter_game + "key i\nkey i\nidle\ncells table.bin\n"), 0) << again.errors();
    const Cells table = read_cells(again, "table.bin");
    EXPECT_EQ(table.text(26, 9, 22), "1.Ann                 ");
    EXPECT_EQ(table.text(26, 10, 22), "2.                    ");
}

TEST(NudgeboardProgram, ColourMenuSamplesAndCheckMark) {
    // Menu 10: bar column 27, item 1 on row 7; the samples at columns 33-34, and the
    // check mark ends the item (column 49 on the mix item, 42 on "Blue").
    ProgramRun run("nudge_colours");
    ASSERT_EQ(run.run(enter_game + "key c\nkey c\nidle\ncells menu.bin\nkey 2\nkey 2\nidle\ncells chosen.bin\n"
                                   "key r\nkey r\nidle\n" + enter_play + "cells play.bin\nkey q\nidle\n"
                                   "key c\nkey c\nidle\ncells again.bin\n"),
              0)
        << run.errors();
    const Cells menu = read_cells(run, "menu.bin");
    EXPECT_EQ(menu.text(29, 7, 4), "1) -");
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(menu.ch(33, 6 + k), 0x08) << k;
        EXPECT_EQ(menu.attr(33, 6 + k), 0x70 | (k - 1)) << k;
        EXPECT_EQ(menu.attr(34, 6 + k), 0x70 | (k - 1)) << k;
    }
    EXPECT_EQ(menu.text(29, 15, 21), "Use a Mix of Colors \xFB");
    const Cells chosen = read_cells(run, "chosen.bin");
    EXPECT_EQ(chosen.ch(49, 15), ' ');
    EXPECT_EQ(chosen.ch(42, 8), 0xFB);
    EXPECT_EQ(chosen.attr(30, 7), 0x7F);  // item 1 keeps its colours
    const Cells play = read_cells(run, "play.bin");
    for (int v = 0; v < 8; ++v) EXPECT_EQ(play.attr(32 + 5 * (v % 3) + 2, 9 + 3 * (v / 3)), 0x1F) << v;
    const Cells again = read_cells(run, "again.bin");  // the mark stays where it was put
    EXPECT_EQ(again.ch(42, 8), 0xFB);
    EXPECT_EQ(again.ch(49, 15), ' ');
}

TEST(NudgeboardProgram, ANewSizeDiscardsTheGameTheSameSizeKeepsIt) {
    ProgramRun run("nudge_size_change");
    ASSERT_EQ(run.run(enter_game + enter_play + "key n\nidle\ncells dealt.bin\nkey q\nidle\n" + size_keys(3) + enter_play +
                      "cells same.bin\nkey q\nidle\n" + size_keys(4) + enter_play + "cells other.bin\n"),
              0)
        << run.errors();
    const Cells dealt = read_cells(run, "dealt.bin");
    const Cells same = read_cells(run, "same.bin");
    EXPECT_EQ(same.text(4, 1, 11), "In Progress");
    EXPECT_EQ(board_of(same, geometries[0]), board_of(dealt, geometries[0]));
    const Cells other = read_cells(run, "other.bin");
    EXPECT_EQ(other.text(4, 1, 11), "Not Started");
    EXPECT_EQ(board_of(other, geometries[1]), ordered(4));
}

// The loudest sample of a recording (16-bit mono after the 44-byte header).
int loudest(const std::vector<uint8_t>& wav) {
    int peak = 0;
    for (size_t i = 44; i + 1 < wav.size(); i += 2) {
        const int sample = int16_t(uint16_t(wav[i] | wav[i + 1] << 8));
        peak = std::max(peak, sample < 0 ? -sample : sample);
    }
    return peak;
}

TEST(NudgeboardProgram, ASlideBuzzesUnlessSoundIsOff) {
    const std::string slide = enter_game + enter_play + "audio slide.wav\nkey Down\nidle\nwait 10\n";
    ProgramRun run("nudge_sound");
    ASSERT_EQ(run.run(slide), 0) << run.errors();
    const auto wav = run.read_file("slide.wav");
    ASSERT_GT(wav.size(), 44u);
    EXPECT_GT(loudest(wav), 0);

    ProgramRun quiet("nudge_quiet");
    ASSERT_EQ(quiet.run("key t\nkey t\nidle\n" + slide + "cells c.bin\n"), 0) << quiet.errors();
    const auto quiet_wav = quiet.read_file("slide.wav");
    ASSERT_GT(quiet_wav.size(), 44u);
    EXPECT_EQ(loudest(quiet_wav), 0);
    EXPECT_EQ(board_of(read_cells(quiet, "c.bin"), geometries[0]), "01234.675");  // the slide was made
}

}  // namespace
