// shell_test.cpp: the main menu, the sound switch, information and quit, driven
// through the headless host.
#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace {

using test_support::ProgramRun;
using test_support::read_cells;

constexpr int bar_column = 30;
// Items count from 1: item 1 is on row 8 and item 11 on row 18. The mouse tests depend on this,
// for example a click on row 10 for item 3.
int item_row(int item) { return 8 + item - 1; }
bool highlighted(const test_support::Cells& cells, int item) { return cells.attr(bar_column + 3, item_row(item)) == 0x0F; }
// Gives 0 when no item is highlighted and -1 when more than one is: after the first hit found is
// nonzero, so each further hit sets it to -1 and two bars cannot pass for one.
int highlighted_item(const test_support::Cells& cells) {
    int found = 0;
    for (int item = 1; item <= 11; ++item)
        if (highlighted(cells, item)) found = found ? -1 : item;
    return found;
}

TEST(Shell, TitleScreen) {
    ProgramRun run("title");
    ASSERT_EQ(run.run("cells c.bin\n"), 0) << run.errors();
    const auto c = read_cells(run, "c.bin");
    EXPECT_EQ(c.text(32, 5, 17), "Tangloo Main Menu");
    EXPECT_EQ(c.text(4, 12, 15), "    Tangloo    ");
    EXPECT_EQ(c.attr(4, 12), 0x5F);
    EXPECT_EQ(c.text(4, 13, 15), "  Version 2.7  ");
    EXPECT_EQ(c.text(60, 12, 15), "   ShareWare   ");
    EXPECT_EQ(c.text(60, 13, 15), "    Version    ");
    EXPECT_EQ(c.ch(3, 11), 0xC9);
    EXPECT_EQ(c.attr(3, 11), 0x1E);
    EXPECT_EQ(c.attr(0, 0), 0x31);
    EXPECT_EQ(highlighted_item(c), 0);  // no item highlighted at first
}

TEST(Shell, MonochromeMachineShowsTheMenusOnItsOwnScreen) {
    ProgramRun run("mono");
    ASSERT_EQ(run.run("key e\nidle\ncells c.bin\n", {"--machine-adapter", "hercules", "--no-mouse"}), 0) << run.errors();
    const auto c = read_cells(run, "c.bin");
    EXPECT_EQ(c.text(32, 5, 17), "Tangloo Main Menu");
    // One press of e highlights item 4. The helper looks for attribute 0x0F here too, so the
    // monochrome menu must mark its item the same way.
    EXPECT_EQ(highlighted_item(c), 4);
}

TEST(Shell, KeysMoveTheHighlight) {
    struct Case {
        const char* keys;
        int expected;
    } cases[] = {
        {"key Up\n", 11},                        // nothing highlighted: Up goes to the last item
        {"key Down\n", 1},                       // and Down to the first
        {"key KP2\nkey KP2\n", 2},               // keypad digits with NumLock on
        {"key Down\nkey Up\n", 11},              // Up from item 1 wraps
        {"key Up\nkey Down\n", 1},               // Down from the last wraps
        {"key Enter\n", 0},                      // Enter with nothing highlighted does nothing
        {"key Esc\nkey Enter\nkey o\n", 0},      // neither does Esc nor O in the main menu
        {"key r\n", 9},                          // a hotkey only highlights
        {"key e\nkey Up\n", 3},
    };
    // Each case starts the program anew with nothing highlighted. In the last one e goes to item 4
    // and Up from there to 3.
    for (const auto& c : cases) {
        ProgramRun run("keys");
        // The idle comes before the dump so that the keys have taken effect when the cells are
        // read.
        ASSERT_EQ(run.run(std::string(c.keys) + "idle\ncells c.bin\n"), 0) << run.errors();
        EXPECT_EQ(highlighted_item(read_cells(run, "c.bin")), c.expected) << c.keys;
    }
}

TEST(Shell, SoundItemTogglesItsText) {
    ProgramRun run("sound");
    // The first t highlights item 8 and the second switches the sound off. The item stays
    // highlighted, so a single Enter switches it on again.
    ASSERT_EQ(run.run("key t\nkey t\nidle\ncells off.bin\nkey Enter\nidle\ncells on.bin\n"
                      "key i\nkey i\nidle\nkey Enter\nidle\ncells back.bin\n"),
              0)
        << run.errors();
    // The text names what choosing the item would do, so "On" means the sound is now off. The
    // blank at the end is the 14th character, where "Off" has its last letter.
    EXPECT_EQ(read_cells(run, "off.bin").text(32, item_row(8), 14), "Turn Sound On ");
    EXPECT_TRUE(highlighted(read_cells(run, "off.bin"), 8));
    EXPECT_EQ(read_cells(run, "on.bin").text(32, item_row(8), 14), "Turn Sound Off");
    // The information screen came and went; the title screen shows the text as it is now.
    const auto back = read_cells(run, "back.bin");
    EXPECT_EQ(back.text(32, item_row(8), 14), "Turn Sound Off");
    // The highlight is on item 1 because that is the item the two i keys chose.
    EXPECT_TRUE(highlighted(back, 1));
}

TEST(Shell, InformationScreen) {
    ProgramRun run("info");
    // Enter chooses the item that i highlighted. The click at column 40 lands on the k of "Ok" and
    // closes the screen.
    ASSERT_EQ(run.run("key i\nkey Enter\nidle\ncells info.bin\nclick 40 21\nidle\ncells menu.bin\n"), 0) << run.errors();
    const auto info = read_cells(run, "info.bin");
    EXPECT_EQ(info.ch(3, 1), 0xC9);
    EXPECT_EQ(info.attr(3, 1), 0x1E);
    EXPECT_EQ(info.attr(0, 0), 0x4C);
    EXPECT_EQ(info.ch(39, 21), 'O');
    EXPECT_EQ(info.attr(39, 21), 0x15);
    EXPECT_EQ(info.ch(40, 21), 'k');
    EXPECT_EQ(read_cells(run, "menu.bin").text(32, 5, 17), "Tangloo Main Menu");
}

TEST(Shell, MouseChoosesInTwoStepsOrWithTheRightButton) {
    ProgramRun run("mouse");
    // Row 10 is item 3. The next three clicks all miss the items, and the right click on row 18
    // hits item 11.
    ASSERT_EQ(run.run("click 40 10\nidle\ncells one.bin\n"
                      "click 26 4\nclick 40 5\nclick 1 1\nidle\ncells ignored.bin\n"
                      "click 40 18 right\nidle\ncells quit.bin\n"),
              0)
        << run.errors();
    EXPECT_EQ(highlighted_item(read_cells(run, "one.bin")), 3);      // a left click only highlights
    EXPECT_EQ(highlighted_item(read_cells(run, "ignored.bin")), 3);  // frame, title, backdrop ignored
    const auto quit = read_cells(run, "quit.bin");                   // a right click chooses at once
    EXPECT_EQ(quit.text(38, 10, 5), "Quit?");
}

TEST(Shell, QuitNoKeepsTheMenuYesRestoresTheDosScreen) {
    ProgramRun run("quit");
    // After n the highlight is still on item 11, so one left click on row 18 is enough to choose
    // it and bring the box back. The click at 44, 13 then answers No.
    ASSERT_EQ(run.run("cells dos.bin\nkey q\nkey q\nidle\ncells box.bin\nkey n\nidle\ncells no.bin\n"
                      "click 40 18\nidle\nclick 44 13\nidle\ncells clicked.bin\n"
                      "key Enter\nidle\n"),
              0)
        << run.errors();
    const auto box = read_cells(run, "box.bin");
    EXPECT_EQ(box.ch(29, 8), 0xC9);
    EXPECT_EQ(box.ch(50, 15), 0xBC);
    EXPECT_EQ(box.text(34, 11, 13), "Are you sure?");
    const auto no = read_cells(run, "no.bin");
    EXPECT_EQ(no.text(32, 5, 17), "Tangloo Main Menu");
    EXPECT_EQ(highlighted_item(no), 11);
    // Without the box, row 13 would be item 6, so a highlight still on 11 also shows that the box
    // took the second click.
    EXPECT_EQ(highlighted_item(read_cells(run, "clicked.bin")), 11);
}

TEST(Shell, SameScriptSameFiles) {
    const std::string script =
        "audio a.wav\nkey e\nkey Down\nidle\nwait 7\nscreen s.txt\ncells c.bin\nshot p.png\n"
        "key i\nkey i\nidle\nkey o\nidle\ncells after.bin\n";
    ProgramRun first("same1");
    ProgramRun second("same2");
    ASSERT_EQ(first.run(script), 0) << first.errors();
    ASSERT_EQ(second.run(script), 0) << second.errors();
    for (const char* name : {"a.wav", "s.txt", "c.bin", "p.png", "after.bin"}) {
        // Two empty results would compare equal, so each file must first be shown to hold
        // something.
        EXPECT_FALSE(first.read_file(name).empty()) << name;
        EXPECT_EQ(first.read_file(name), second.read_file(name)) << name;
    }
}

TEST(Shell, ScriptMistakesAreReported) {
    ProgramRun run("mistake");
    EXPECT_NE(run.run("key Hyper+Q\n"), 0);
    EXPECT_NE(run.errors().find("line 1"), std::string::npos) << run.errors();
}

}  // namespace
