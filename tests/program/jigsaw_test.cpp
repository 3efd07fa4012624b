// jigsaw_test.cpp: the Jigsaw played through the headless host on small fixture
// pictures: loading and its messages, the scramble's stopping rules, play with keys
// and with the mouse on every adapter, the tunes, the high-score offer, saving and
// loading back, and a new grid on a loaded puzzle.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/program/jigsaw_fixtures.h"
#include "tests/support/program_run.h"

namespace {

using namespace jigsaw_fixtures;
using test_support::Cells;
using test_support::ProgramRun;
using test_support::read_cells;

// Builds a script, remembering which Jigsaw menu item is highlighted: a hotkey
// highlights its item, and chooses it when it is highlighted already.
class Script {
public:
    Script() { text_ = "key J\nkey J\nidle\n"; }
    Script& choose(char hotkey) {
        if (highlighted_ != hotkey) text_ += std::string("key ") + hotkey + "\n";
        text_ += std::string("key ") + hotkey + "\nidle\n";
        highlighted_ = hotkey;
        return *this;
    }
    Script& load(const std::string& name, bool confirm_loss = false) {
        choose('l');
        if (confirm_loss) add("key y\nidle");
        return add("type " + name + "\nkey Enter\nidle");
    }
    Script& save(const std::string& name) { return choose('a').add("type " + name + "\nkey Enter\nidle"); }
    Script& add(const std::string& lines) {
        text_ += lines + "\n";
        return *this;
    }
    Script& highlighted(char hotkey) {
        highlighted_ = hotkey;
        return *this;
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    char highlighted_ = 0;
};

bool shows(const Cells& c, const std::string& text) {
    for (int row = 0; row < 25; ++row)
        if (c.row(row).find(text) != std::string::npos) return true;
    return false;
}

// The highlighted item's text in a menu: the first character on a black background
// inside the menu's item area.
std::string highlighted_item(const Cells& c) {
    for (int row = 5; row < 16; ++row)
        for (int column = 29; column < 52; ++column)
            if ((c.attr(column, row) & 0xF0) == 0x00 && c.ch(column, row) != ' ') return c.text(column, row, 18);
    return "";
}

int changed_cells(const Map& a, const Map& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

class JigsawProgram : public ::testing::Test {
protected:
    void put_fixtures(ProgramRun& run) {
        run.write_file("FIX.PCX", pcx_file(pixels_));
        run.write_file("BIG.PCX", pcx_file_sized(640, 200));
        run.write_text("JUNK.TXT", "not a picture at all");
    }
    const Bytes pixels_ = picture_pixels();
};

TEST_F(JigsawProgram, WithoutAPictureEveryPictureItemSaysSo) {
    ProgramRun run("jig_none");
    put_fixtures(run);
    Script s;
    s.choose('p').add("cells play.bin\nkey o\nidle");
    s.choose('c').add("cells scramble.bin\nkey o\nidle");
    s.choose('a').add("cells save.bin\nkey o\nidle");
    s.choose('v').add("cells view.bin\nkey o\nidle");
    s.load("JUNK.TXT").add("cells junk.bin\nkey o\nidle");
    s.load("BIG.PCX").add("cells big.bin\nkey o\nidle");
    s.load("BAD.JIG").add("cells bad.bin\nkey o\nidle");
    s.choose('p').add("cells play_after.bin\nkey o\nidle");
    // A puzzle file whose map holds one piece twice.
    run.write_file("BAD.JIG", puzzle_file(pixels_, 0, exchanged(solved_map(0), 0, 0, 0, 0)));
    Bytes bad = run.read_file("c/BAD.JIG");
    bad[64780 + 2] = 0;  // cell (0, 1) claims piece 0 as well
    run.write_file("BAD.JIG", bad);
    ASSERT_EQ(run.run(s.text()), 0) << run.errors();
    EXPECT_TRUE(shows(read_cells(run, "play.bin"), "No puzzle has"));
    EXPECT_TRUE(shows(read_cells(run, "bad.bin"), "damaged!"));
    for (const char* name : {"scramble.bin", "save.bin", "view.bin"}) {
        EXPECT_TRUE(shows(read_cells(run, name), "You don't have")) << name;
        EXPECT_TRUE(shows(read_cells(run, name), "a puzzle loaded!")) << name;
    }
    EXPECT_TRUE(shows(read_cells(run, "junk.bin"), "GIF, PCX, IFF, or"));
    EXPECT_TRUE(shows(read_cells(run, "big.bin"), "320x200 resolution or isn't a"));
    EXPECT_TRUE(shows(read_cells(run, "play_after.bin"), "No puzzle has"));
}

TEST_F(JigsawProgram, FreshPictureIsSolvedAndItsTimeEntersTheTable) {
    ProgramRun run("jig_fresh");
    put_fixtures(run);
    Script s;
    s.load("FIX.PCX").add("audio start.wav");
    s.choose('p').add("wait 50\naudio end.wav\nkey Esc\nidle\nwait 30\ncells offer.bin\ntype Ada\nkey Enter\nidle");
    s.add("key q\nkey q\nidle\nkey y\nidle");
    ASSERT_EQ(run.run(s.text()), 0) << run.errors();
    const Cells offer = read_cells(run, "offer.bin");
    EXPECT_TRUE(shows(offer, "Jigsaw High Scores"));
    EXPECT_TRUE(shows(offer, "1.____________________"));

    // The start tune rises from low notes; the solved tune is a trill near 262 and 300 Hz.
    const auto start = first_sound(run.read_file("start.wav"), 3);
    ASSERT_EQ(start.size(), 3u);
    EXPECT_LT(start[0], 150);
    EXPECT_LT(start[0], start[2]);
    const auto end = first_sound(run.read_file("end.wav"), 4);
    ASSERT_EQ(end.size(), 4u);
    for (int hz : end) EXPECT_TRUE(hz > 240 && hz < 320) << hz;

    // The play time (about 50 ticks) is the Jigsaw's first score, with the name typed.
    const Bytes hiscores = run.read_file("c/HISCORES");
    ASSERT_EQ(hiscores.size(), 660u);
    const uint16_t ticks = uint16_t(hiscores[0] | hiscores[1] << 8);
    EXPECT_GE(ticks, 48);
    EXPECT_LE(ticks, 54);
    EXPECT_NE(std::string(hiscores.begin(), hiscores.end()).find("Ada"), std::string::npos);
}

TEST_F(JigsawProgram, AGameOfOverAnHourKeepsTheLongestTimeAndEntersNoTable) {
    // 65,600 ticks: a 16-bit time would wrap to 64 and enter the table at the top.
    ProgramRun run("jig_hour");
    put_fixtures(run);
    Script s;
    s.load("FIX.PCX");
    s.choose('p').add("wait 65600\nkey Esc\nidle\nwait 30\ncells after.bin");
    ASSERT_EQ(run.run(s.text()), 0) << run.errors();
    const Cells after = read_cells(run, "after.bin");
    EXPECT_TRUE(shows(after, "Jigsaw Menu"));
    EXPECT_FALSE(shows(after, "1.____________________"));  // no name asked for
}

TEST_F(JigsawProgram, UnsolvedPlayFailsWithoutOfferAndSoundOffIsSilent) {
    ProgramRun run("jig_fail");
    run.write_file("ONE.JIG", puzzle_file(pixels_, 0, exchanged(solved_map(0), 0, 0, 1, 1)));
    Script s;
    s.load("ONE.JIG");
    s.choose('p').add("wait 50\naudio buzz.wav\nkey Right\nkey Enter\nidle\nwait 10\naudio fail.wav\nkey Esc\nidle\nwait 30\n"
                      "cells after.bin\nwait 80\naudio none.wav");
    // Sound off from the main menu, then play, two exchanges and a failed end: not a
    // sound anywhere.
    s.choose('m').add("key t\nkey t\nidle\nkey j\nkey j\nidle").highlighted('m');
    s.choose('p').add("key Right\nkey Down\nkey Enter\nkey Right\nkey Enter\nidle\nkey Esc\nidle\nwait 40\naudio done.wav");
    ASSERT_EQ(run.run(s.text()), 0) << run.errors();
    const Cells after = read_cells(run, "after.bin");
    EXPECT_FALSE(shows(after, "00:55:52"));  // the table's built-in times
    EXPECT_TRUE(shows(after, "Jigsaw Menu"));
    // An exchange that leaves the puzzle unsolved buzzes low.
    const auto buzz = first_sound(run.read_file("buzz.wav"), 3);
    ASSERT_EQ(buzz.size(), 3u);
    for (int hz : buzz) EXPECT_TRUE(hz > 0 && hz < 300) << hz;
    const auto fail = first_sound(run.read_file("fail.wav"), 4);
    ASSERT_EQ(fail.size(), 4u);
    for (int hz : fail) EXPECT_TRUE(hz > 850 && hz < 1050) << hz;
    const auto quiet = tick_frequencies(run.read_file("none.wav"));
    ASSERT_FALSE(quiet.empty());
    for (int hz : quiet) EXPECT_EQ(hz, 0);
}

TEST_F(JigsawProgram, LoadAsksWhileInProgressAndACancelDropsThePuzzle) {
    ProgramRun run("jig_cancel");
    put_fixtures(run);
    Script s;
    s.load("FIX.PCX");
    s.choose('p').add("key Esc\nidle\nwait 30\nkey Enter\nidle");
    s.choose('l').add("cells question.bin\nkey n\nidle");
    // Still loaded: the view opens and a key closes it (the program looks for more keys once).
    s.choose('v').add("key Space\nidle\nwait 2");
    s.choose('l').add("key y\nidle\nkey Esc\nidle");
    s.choose('p').add("cells after.bin\nkey o\nidle");
    ASSERT_EQ(run.run(s.text()), 0) << run.errors();
    const Cells q = read_cells(run, "question.bin");
    EXPECT_TRUE(shows(q, "Load a new picture"));
    EXPECT_TRUE(shows(q, "lose current puzzle?"));
    EXPECT_TRUE(shows(read_cells(run, "after.bin"), "No puzzle has"));
}

TEST_F(JigsawProgram, ScrambleIgnoresEarlyKeysAndStopsOnALaterOne) {
    ProgramRun run("jig_scramble");
    put_fixtures(run);
    Script s;
    s.load("FIX.PCX").save("S0.JIG");
    s.choose('v').add("shot view0.png\nkey Space\nidle\nwait 2");
    // A key queued with the choice is in the buffer when the scramble starts: dropped.
    s.add("key c\nkey c\nkey Down\nidle\nwait 30\nkey p\nidle\ncells menu.bin").highlighted('p');
    s.save("S1.JIG");
    // Six scrambles, each with a button pressed as it starts: seen at the reading
    // before the first exchange, which still happens, so one exchange each. The
    // button is still down when the menu returns with the pointer centred, over
    // "Save Puzzle", which it highlights.
    for (int i = 2; i < 8; ++i)
        s.choose('c').add("press left\nidle\nrelease\nidle").highlighted('a').save("S" + std::to_string(i) + ".JIG");
    s.choose('v').add("shot view1.png\nkey Space\nidle\nwait 2");
    ASSERT_EQ(run.run(s.text()), 0) << run.errors();

    // View shows the finished picture whatever the arrangement.
    // (The shots are stored uncompressed: a picture of many colours holds many byte values.)
    const Bytes view0 = run.read_file("view0.png");
    EXPECT_GT(std::set<uint8_t>(view0.begin(), view0.end()).size(), 50u);
    EXPECT_EQ(run.read_file("view0.png"), run.read_file("view1.png"));
    EXPECT_EQ(highlighted_item(read_cells(run, "menu.bin")).substr(0, 11), "Play Jigsaw");
    const SavedPuzzle s0 = read_saved(run.read_file("c/S0.JIG"));
    const SavedPuzzle s1 = read_saved(run.read_file("c/S1.JIG"));
    ASSERT_TRUE(s0.valid && s1.valid);
    EXPECT_EQ(s0.map, solved_map(0));
    EXPECT_GT(changed_cells(s0.map, s1.map), 2);  // more than one exchange
    SavedPuzzle before = s1;
    for (int i = 2; i < 8; ++i) {
        const SavedPuzzle now = read_saved(run.read_file("c/S" + std::to_string(i) + ".JIG"));
        ASSERT_TRUE(now.valid) << i;
        std::vector<int> cells;
        for (int k = 0; k < 400; ++k)
            if (now.map[size_t(k)] != before.map[size_t(k)]) cells.push_back(k);
        ASSERT_EQ(cells.size(), 2u) << i;
        EXPECT_NE(cells[0] / 10, cells[1] / 10) << "same column, scramble " << i;
        EXPECT_NE(cells[0] % 10, cells[1] % 10) << "same row, scramble " << i;
        before = now;
    }
}

TEST_F(JigsawProgram, SavedPuzzleLoadsBackWithItsGridAndArrangement) {
    ProgramRun run("jig_save");
    const Map map = exchanged(exchanged(solved_map(9), 0, 0, 9, 9), 3, 4, 5, 6);
    const Bytes original = puzzle_file(pixels_, 9, map);
    run.write_file("GRID9.JIG", original);
    Script s;
    s.load("GRID9.JIG").save("COPY.JIG").load("COPY.JIG").save("AGAIN.JIG");
    s.choose('d').add("cells grid.bin\nkey Esc\nidle");
    ASSERT_EQ(run.run(s.text()), 0) << run.errors();
    EXPECT_EQ(run.read_file("c/COPY.JIG"), original);
    EXPECT_EQ(run.read_file("c/AGAIN.JIG"), original);
    EXPECT_EQ(highlighted_item(read_cells(run, "grid.bin")).substr(0, 10), "J) 10 x 10");
}

TEST_F(JigsawProgram, NewGridOnALoadedPuzzleKeepsThePictureWhole) {
    ProgramRun run("jig_grid");
    const Map scrambled = exchanged(exchanged(solved_map(0), 0, 0, 7, 3), 2, 1, 4, 2);
    run.write_file("OLD.JIG", puzzle_file(pixels_, 0, scrambled));
    Script s;
    s.load("OLD.JIG");
    s.choose('d').add("key e\nkey e\nidle").highlighted('d');
    s.save("NEW.JIG");
    s.choose('d').add("key Esc\nidle").save("SAME.JIG");
    ASSERT_EQ(run.run(s.text()), 0) << run.errors();
    const SavedPuzzle now = read_saved(run.read_file("c/NEW.JIG"));
    ASSERT_TRUE(now.valid);
    EXPECT_EQ(now.difficulty, 4);
    EXPECT_EQ(now.map, solved_map(4));
    EXPECT_EQ(now.pixels, pixels_);
    EXPECT_EQ(run.read_file("c/SAME.JIG"), run.read_file("c/NEW.JIG"));  // Esc keeps the grid
}

TEST_F(JigsawProgram, EveryPuzzleItSavesLoadsBackAfterEveryKindOfGridChange) {
    ProgramRun run("jig_every_save");
    put_fixtures(run);
    Map stale = exchanged(solved_map(4), 0, 0, 7, 7);
    stale[9 * 10] = 77;  // outside the 8 x 8 grid: left over from elsewhere
    run.write_file("STALE.JIG", puzzle_file(pixels_, 4, stale));
    // Each step saves, loads what it saved and saves that again: the two files match
    // only when the load took the first one as it was.
    const char* const names[] = {"FRESH", "GRID88", "SCRAM", "GRID84", "PLAYED", "KEPT"};
    Script s;
    auto save_and_reload = [&](const std::string& name, bool confirm_loss = false) {
        s.save(name + ".JIG").load(name + ".JIG", confirm_loss).add("cells " + name + ".bin").save(name + "2.JIG");
    };
    s.load("FIX.PCX");
    save_and_reload(names[0]);
    s.choose('d').add("key e\nkey e\nidle").highlighted('d');
    save_and_reload(names[1]);
    s.choose('c').add("press left\nidle\nrelease\nidle").highlighted('a');
    save_and_reload(names[2]);
    s.choose('d').add("key a\nkey a\nidle").highlighted('d');
    s.choose('c').add("press left\nidle\nrelease\nidle").highlighted('a');
    save_and_reload(names[3]);
    s.choose('p').add("key Right\nkey Down\nkey Enter\nkey Right\nkey Enter\nidle\nkey Esc\nidle\nwait 40");
    save_and_reload(names[4], true);
    s.load("STALE.JIG");
    save_and_reload(names[5]);
    ASSERT_EQ(run.run(s.text()), 0) << run.errors();

    for (const std::string name : names) {
        const Cells after = read_cells(run, name + ".bin");
        EXPECT_FALSE(shows(after, "damaged") || shows(after, "format")) << name;
        const Bytes saved = run.read_file("c/" + name + ".JIG");
        ASSERT_EQ(saved.size(), 65580u) << name;
        EXPECT_EQ(run.read_file("c/" + name + "2.JIG"), saved) << name;
    }
    EXPECT_EQ(read_saved(run.read_file("c/GRID88.JIG")).difficulty, 4);
    EXPECT_EQ(read_saved(run.read_file("c/GRID84.JIG")).difficulty, 0);
    EXPECT_NE(read_saved(run.read_file("c/PLAYED.JIG")).map, read_saved(run.read_file("c/GRID84.JIG")).map);
    EXPECT_EQ(read_saved(run.read_file("c/KEPT.JIG")).map, stale);
}

TEST_F(JigsawProgram, ADamagedPuzzleSaysSo) {
    ProgramRun run("jig_damaged");
    Map twice = solved_map(0);
    twice[1] = 0;
    run.write_file("TWICE.JIG", puzzle_file(pixels_, 0, twice));
    Script s;
    s.load("TWICE.JIG").add("cells damaged.bin\nkey Enter\nidle");
    ASSERT_EQ(run.run(s.text()), 0) << run.errors();
    const Cells c = read_cells(run, "damaged.bin");
    EXPECT_TRUE(shows(c, "damaged!"));
    EXPECT_FALSE(shows(c, "format"));
}

// Play to the solution with keys and with the mouse, on every adapter.
struct AdapterCase {
    const char* letter;
    int pointer_x_per_pixel;  // driver units per picture pixel across
    int left;                 // driver position of picture x = 0
    int top;
};

class JigsawAdapters : public JigsawProgram, public ::testing::WithParamInterface<AdapterCase> {};

TEST_P(JigsawAdapters, SolvedWithKeysAndWithTheMouse) {
    const AdapterCase a = GetParam();
    ProgramRun run(std::string("jig_play_") + a.letter);
    run.write_file("KEYS.JIG", puzzle_file(pixels_, 0, exchanged(solved_map(0), 0, 0, 1, 1)));
    run.write_file("MOUSE.JIG", puzzle_file(pixels_, 4, exchanged(solved_map(4), 2, 1, 5, 3)));
    const auto pointer = [&](int x, int y) {
        return "pointer " + std::to_string(a.left + x * a.pointer_x_per_pixel) + " " + std::to_string(a.top + y) + "\n";
    };
    Script s;
    s.load("KEYS.JIG");
    s.choose('p').add("key Right\nkey Down\nkey Enter\nidle\nkey Esc\nidle\nwait 30\ncells keys.bin");
    s.add("key Enter\nidle");
    s.load("MOUSE.JIG", true);
    // 8 x 8 pieces of 40 x 25: mark (5, 3), then exchange it with (2, 1).
    s.choose('p').add(pointer(5 * 40 + 20, 3 * 25 + 10) + "press left\nidle\nrelease\nidle\n" +
                      pointer(2 * 40 + 3, 1 * 25 + 24) + "press right\nidle\nrelease\nidle\nshot solved.png\n" +
                      "press both\nidle\nrelease\nidle\nwait 30\ncells mouse.bin");
    s.add("key Enter\nidle").save("DONE.JIG");
    ASSERT_EQ(run.run(s.text(), {a.letter}), 0) << run.errors();
    EXPECT_TRUE(shows(read_cells(run, "keys.bin"), "Jigsaw High Scores"));
    EXPECT_TRUE(shows(read_cells(run, "mouse.bin"), "Jigsaw High Scores"));
    const SavedPuzzle done = read_saved(run.read_file("c/DONE.JIG"));
    ASSERT_TRUE(done.valid);
    EXPECT_EQ(done.map, solved_map(4));
}

std::string letter_name(const ::testing::TestParamInfo<AdapterCase>& param) { return param.param.letter; }

INSTANTIATE_TEST_SUITE_P(Letters, JigsawAdapters,
                         ::testing::Values(AdapterCase{"H", 1, 200, 72}, AdapterCase{"C", 2, 0, 0},
                                           AdapterCase{"E", 2, 0, 0}, AdapterCase{"T", 2, 0, 0},
                                           AdapterCase{"V", 2, 0, 0}),
                         letter_name);

}  // namespace
