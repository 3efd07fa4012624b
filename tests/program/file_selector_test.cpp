// file_selector_test.cpp: the file selector on real host directories, opened from
// Huecrack's Load Game: listing, sorting, masks, keys, mouse, scrolling, drive A.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::Cells;
using test_support::ProgramRun;
using test_support::read_cells;

// The first two keys reach Huecrack's menu, then l highlights Load Game and Enter chooses it. The
// string ends in a newline, so a test can append its own steps directly. The closing idle lets the
// dialog settle before the first capture or key.
const std::string open_dialog = "key h\nkey h\nidle\nkey l\nkey Enter\nidle\n";

// Strips from the right end only, so leading spaces survive and a string of spaces becomes empty.
// Callers that need the left side clean must cut it themselves, as path_line does.
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The ten list rows as shown, trailing spaces dropped.
std::vector<std::string> listed(const Cells& c) {
    // Rows 5 to 14 are the list window, so entry i of an unscrolled list is on screen row 5 + i.
    // Only blank rows at the end are dropped; a blank row between entries would stay and fail the
    // comparison.
    std::vector<std::string> out;
    for (int row = 5; row <= 14; ++row) out.push_back(trimmed(c.text(34, row, 12)));
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// The path is cut out of a 38-cell field and trimmed on both sides, so its placing within the
// field does not matter. A blank field gives an empty string, because substr at npos would throw.
std::string path_line(const Cells& c) {
    std::string s = c.text(21, 3, 38);
    const size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? "" : trimmed(s.substr(first));
}

// The field is read whole, with its underscore filling, so expected values must be exactly 12
// characters: ALPHA.GIF is nine and needs three underscores. Twelve cells hold an 8.3 name: 8 + 1
// + 3.
std::string name_field(const Cells& c) { return c.text(37, 16, 12); }
// The label fills cells 32 to 36, just left of the name field at 37. Finding it there is the test
// for an open dialog, since other screens have other text in that place.
bool dialog_open(const Cells& c) { return c.text(32, 16, 5) == "File:"; }

// Builds the tree the tests see as C:\. ZED.TXT is created first and the names are out of order,
// so a listing in creation order would not pass for a sorted one. Adding an entry here shifts list
// rows and key counts in the tests that use the tree.
void make_tree(const ProgramRun& run) {
    run.write_text("ZED.TXT", "z");
    run.write_text("ALPHA.GIF", "a");
    run.write_text("BETA.GIF", "b");
    run.write_text("RO.TXT", "r");
    // The call replaces the whole mode, so write permission is gone for everybody while the file
    // can still be read.
    fs::permissions(run.game_dir() / "RO.TXT", fs::perms::owner_read | fs::perms::group_read);
    run.write_text("SUB/INNER.GIF", "i");
    run.write_text("SUB/NOTE.TXT", "n");
    fs::create_directories(run.game_dir() / "SUB" / "DEEP");
    fs::create_directories(run.game_dir() / ".HIDE");
    run.write_text(".HIDE/SECRET.GIF", "s");
}

TEST(FileSelectorProgram, RootAndSubdirectoryListings) {
    ProgramRun run("selector_listing");
    make_tree(run);
    // Nothing is selected at first, so three Downs pass [A] and [C] and stop on SUB. Inside SUB
    // the same three Downs stop on ".", the third entry there, and Enter on it produces back.bin.
    ASSERT_EQ(run.run(open_dialog + "cells root.bin\nkey Down\nkey Down\nkey Down\nidle\ncells sub_selected.bin\n"
                                    "key Enter\nidle\ncells sub.bin\nkey Down\nkey Down\nkey Down\nkey Enter\nidle\n"
                                    "cells back.bin\n"),
              0)
        << run.errors();
    const Cells root = read_cells(run, "root.bin");
    // No "." or ".." at the root, the hidden directory left out, the read-only file kept.
    EXPECT_EQ(listed(root), (std::vector<std::string>{"[A]", "[C]", "SUB", "ALPHA.GIF", "BETA.GIF", "RO.TXT", "ZED.TXT"}));
    EXPECT_EQ(path_line(root), "C:\\");
    EXPECT_EQ(root.attr(34, 5), 0x01);  // drive
    EXPECT_EQ(root.attr(34, 7), 0x04);  // directory
    EXPECT_EQ(root.attr(34, 8), 0x0F);  // file
    EXPECT_EQ(name_field(root), "____________");
    const Cells selected = read_cells(run, "sub_selected.bin");
    // Selection flips the three background bits of the attribute: 0x04 ^ 0x70 = 0x74, the same
    // foreground on a different background. The bar also covers cell 33, one to the left of the
    // name.
    EXPECT_EQ(selected.attr(34, 7), 0x04 ^ 0x70);
    EXPECT_EQ(selected.attr(33, 7), 0x70);
    const Cells sub = read_cells(run, "sub.bin");
    EXPECT_EQ(listed(sub), (std::vector<std::string>{"[A]", "[C]", ".", "..", "DEEP", "INNER.GIF", "NOTE.TXT"}));
    EXPECT_EQ(path_line(sub), "C:\\SUB");
    // "." leads to the parent as well.
    EXPECT_EQ(path_line(read_cells(run, "back.bin")), "C:\\");
}

TEST(FileSelectorProgram, TheMaskStaysAcrossDirectories) {
    ProgramRun run("selector_mask");
    make_tree(run);
    // Enter on a name with a wildcard applies it as a mask instead of choosing a file, and the
    // dialog stays open. The following keys then enter SUB, where the mask has to be still in
    // force.
    ASSERT_EQ(run.run(open_dialog + "type *.gif\nidle\ncells typed.bin\nkey Enter\nidle\ncells masked.bin\n"
                                    "key Down\nkey Down\nkey Down\nkey Enter\nidle\ncells sub.bin\n"),
              0)
        << run.errors();
    // The mask was typed in lower case and the field shows capitals. This capture has to come
    // before Enter, which empties the field.
    EXPECT_EQ(name_field(read_cells(run, "typed.bin")), "*.GIF_______");
    const Cells masked = read_cells(run, "masked.bin");
    // The mask applies to files: RO.TXT and ZED.TXT are gone, while the drives and SUB stay
    // although they do not match *.GIF. Otherwise the user could not leave a masked directory.
    EXPECT_EQ(listed(masked), (std::vector<std::string>{"[A]", "[C]", "SUB", "ALPHA.GIF", "BETA.GIF"}));
    EXPECT_EQ(name_field(masked), "____________");
    EXPECT_EQ(listed(read_cells(run, "sub.bin")),
              (std::vector<std::string>{"[A]", "[C]", ".", "..", "DEEP", "INNER.GIF"}));
}

TEST(FileSelectorProgram, EscClearsTheNameThenCancels) {
    ProgramRun run("selector_esc");
    make_tree(run);
    // The fourth Down reaches ALPHA.GIF, the first file, so there is a name for the first Esc to
    // clear. The second Esc finds the field empty and closes the dialog.
    ASSERT_EQ(run.run(open_dialog + "key Down\nkey Down\nkey Down\nkey Down\nidle\ncells file.bin\nkey Esc\nidle\n"
                                    "cells cleared.bin\nkey Esc\nidle\ncells closed.bin\n"),
              0)
        << run.errors();
    const Cells file = read_cells(run, "file.bin");
    EXPECT_EQ(name_field(file), "ALPHA.GIF___");  // selecting a file by key names it
    // The cursor is drawn by flipping the background bits of its cell, here 0x1F ^ 0x70 = 0x6F on
    // the first letter.
    EXPECT_EQ(file.attr(37, 16), 0x1F ^ 0x70);      // the cursor at 0
    const Cells cleared = read_cells(run, "cleared.bin");
    EXPECT_TRUE(dialog_open(cleared));
    EXPECT_EQ(name_field(cleared), "____________");
    EXPECT_EQ(cleared.attr(34, 8), 0x0F);  // selection gone
    const Cells closed = read_cells(run, "closed.bin");
    EXPECT_FALSE(dialog_open(closed));
    EXPECT_EQ(closed.text(31, 5, 18), "Huecrack Main Menu");
}

// Off its two arrows, a click anywhere in column 48 (the frame, the thumb track, the
// name field's last cell) drops the selection and the name.
TEST(FileSelectorProgram, TheScrollColumnOffItsArrowsClearsSelectionAndName) {
    ProgramRun run("selector_scroll_column");
    make_tree(run);
    const std::string select_alpha = "key Down\nkey Down\nkey Down\nkey Down\nidle\n";
    // The arrows are on rows 5 and 14, so these rows lie above, between and below them. Row 16 is
    // the name field, whose last cell is 37 + 12 - 1 = 48.
    const int rows[] = {4, 10, 15, 16};
    std::string script = open_dialog;
    for (const int row : rows)
        script += select_alpha + "click 48 " + std::to_string(row) + "\nidle\ncells row" + std::to_string(row) +
                  ".bin\nkey Esc\nidle\nkey l\nidle\n";  // Esc now cancels; L opens it again
    ASSERT_EQ(run.run(script), 0) << run.errors();
    for (const int row : rows) {
        const Cells c = read_cells(run, "row" + std::to_string(row) + ".bin");
        // Checked first, because the field and list cells mean nothing if the click closed the
        // dialog.
        ASSERT_TRUE(dialog_open(c)) << row;
        EXPECT_EQ(name_field(c), "____________") << row;
        EXPECT_EQ(c.attr(34, 8), 0x0F) << row;  // ALPHA.GIF no longer highlighted
    }
}

TEST(FileSelectorProgram, TenEntriesOrFewerNeverScroll) {
    ProgramRun run("selector_short");
    make_tree(run);
    // Seven entries fit the ten rows, so each way of scrolling is tried and must do nothing: the
    // lower arrow, PgDn, the track, a thumb drag, the upper arrow and PgUp. The pointer command
    // counts eight units to a cell, so 384 104 is column 48, row 13.
    ASSERT_EQ(run.run(open_dialog + "cells before.bin\nclick 48 14\nkey PgDn\nclick 48 10\nmouse 48 6\npress left\n"
                                    "idle\npointer 384 104\nidle\nrelease\nidle\nclick 48 5\nkey PgUp\nwait 5\n"
                                    "cells after.bin\n"),
              0)
        << run.errors();
    const Cells before = read_cells(run, "before.bin");
    const Cells after = read_cells(run, "after.bin");
    EXPECT_EQ(listed(after), listed(before));
    EXPECT_EQ(after.ch(48, 6), 0xB0);  // the thumb stays at the top
}

TEST(FileSelectorProgram, FiveHundredEntriesAtMostAndScrolling) {
    ProgramRun run("selector_big");
    const fs::path big = run.root() / "big";
    fs::create_directories(big);
    char name[16];
    // 600 files are more than the list's limit of 500 entries, so the cut-off is reached. The
    // zero-padded numbers make name order equal to number order, which lets the checks work out a
    // name from its position.
    for (int i = 0; i < 600; ++i) {
        std::snprintf(name, sizeof name, "F%03d.TXT", i);
        run.write_text(big / name, "x");
    }
    // Down three times selects [D]; Enter goes there.
    std::string script = open_dialog + "key Down\nkey Down\nkey Down\nkey Enter\nidle\ncells top.bin\n";
    // 49 pages reach the end: 3 + 497 entries, top 490.
    for (int i = 0; i < 49; ++i) script += "key PgDn\n";
    // PgUp leaves the list at entry 480, and the press on row 13 still takes the thumb. Pointer
    // 384 48 is column 48, row 6, the top of the track. The last click lands on the track below
    // the thumb and pages down.
    script += "idle\ncells end.bin\nkey PgUp\nidle\ncells up.bin\nmouse 48 13\npress left\nidle\npointer 384 48\n"
              "idle\nrelease\nwait 3\ncells dragged.bin\nclick 48 10\nwait 3\ncells paged.bin\n";
    ASSERT_EQ(run.run(script, {"--drive", "D=" + big.string()}), 0) << run.errors();
    const Cells top = read_cells(run, "top.bin");
    EXPECT_EQ(path_line(top), "D:\\");
    EXPECT_EQ(listed(top).front(), "[A]");
    EXPECT_EQ(listed(top)[3], "F000.TXT");
    const Cells end = read_cells(run, "end.bin");
    // Three drives and 497 files: the list ends at F496.
    EXPECT_EQ(listed(end).back(), "F496.TXT");
    // The top entry is 490, and the three drives come before the files, so the first visible file
    // is 490 - 3 = 487. The same sum gives F477 after PgUp (480 - 3) and F007 after one page from
    // the top (10 - 3).
    EXPECT_EQ(listed(end).front(), "F487.TXT");
    EXPECT_EQ(end.ch(48, 13), 0xB0);
    EXPECT_EQ(name_field(end), "F487.TXT____");  // a page key selects the first visible entry
    EXPECT_EQ(listed(read_cells(run, "up.bin")).front(), "F477.TXT");
    // Dragging the thumb to the top row scrolls to the top; a page click below moves ten.
    const Cells dragged = read_cells(run, "dragged.bin");
    EXPECT_EQ(listed(dragged).front(), "[A]");
    EXPECT_EQ(dragged.ch(48, 6), 0xB0);
    EXPECT_EQ(name_field(dragged), "____________");
    EXPECT_EQ(listed(read_cells(run, "paged.bin")).front(), "F007.TXT");
}

TEST(FileSelectorProgram, MouseChoosesAFileInASubdirectory) {
    ProgramRun run("selector_mouse");
    make_tree(run);
    // The first click on SUB selects it and the second opens it. INNER.GIF is entry 5 in SUB, so
    // it is on row 10, and one click is enough to put its name in the field. Ok is held for one
    // capture and acts on release.
    ASSERT_EQ(run.run(open_dialog + "click 36 7\nidle\nclick 36 7\nidle\ncells sub.bin\nclick 36 10\nidle\n"
                                    "cells file.bin\nmouse 35 18\npress left\nidle\ncells pressed.bin\nrelease\nidle\n"
                                    "cells message.bin\n"),
              0)
        << run.errors();
    EXPECT_EQ(path_line(read_cells(run, "sub.bin")), "C:\\SUB");
    EXPECT_EQ(name_field(read_cells(run, "file.bin")), "INNER.GIF___");
    const Cells pressed = read_cells(run, "pressed.bin");
    // The two cells are opposite corners of the Ok button, so the pressed colour must cover the
    // whole button and not just the cell under the mouse.
    EXPECT_EQ(pressed.attr(30, 17), 0x0F);
    EXPECT_EQ(pressed.attr(39, 19), 0x0F);
    // Ok with C:\SUB\INNER.GIF: Huecrack reads it and refuses it.
    const Cells message = read_cells(run, "message.bin");
    // The text is looked for on all 25 rows, so the test does not depend on where the message box
    // stands.
    bool refused = false;
    for (int row = 0; row < 25; ++row) refused |= message.row(row).find("That file is not") != std::string::npos;
    EXPECT_TRUE(refused);
}

TEST(FileSelectorProgram, TheCurrentDriveEntryLeadsToItsRootAndEmptyOkDoesNothing) {
    ProgramRun run("selector_drive_root");
    make_tree(run);
    // Row 6 is [C], the drive already in use. Choosing it from C:\SUB must go to the root and not
    // reopen the current directory. Ok is then clicked with the name field still empty.
    ASSERT_EQ(run.run(open_dialog + "click 36 7\nidle\nclick 36 7\nidle\ncells sub.bin\nclick 36 6\nidle\n"
                                    "click 36 6\nidle\ncells root.bin\nclick 35 18\nwait 3\ncells closed.bin\n"),
              0)
        << run.errors();
    EXPECT_EQ(path_line(read_cells(run, "sub.bin")), "C:\\SUB");
    EXPECT_EQ(path_line(read_cells(run, "root.bin")), "C:\\");
    // Ok without a name: the dialog closes and Huecrack does nothing, not even a message.
    const Cells closed = read_cells(run, "closed.bin");
    EXPECT_FALSE(dialog_open(closed));
    for (int row = 0; row < 25; ++row) EXPECT_EQ(closed.row(row).find("That file"), std::string::npos);
}

TEST(FileSelectorProgram, AltKeysAndMarks) {
    ProgramRun run("selector_alt");
    make_tree(run);
    // Both keys go to the same open dialog, so Alt+X must come first: once Alt+C has closed it
    // there is nothing left to test.
    ASSERT_EQ(run.run(open_dialog + "key Alt+X\nidle\ncells still.bin\nkey Alt+C\nidle\ncells closed.bin\n"), 0)
        << run.errors();
    EXPECT_TRUE(dialog_open(read_cells(run, "still.bin")));
    EXPECT_FALSE(dialog_open(read_cells(run, "closed.bin")));
}

TEST(FileSelectorProgram, DriveAWithoutADiskIsADiskError) {
    ProgramRun run("selector_drive_a");
    make_tree(run);
    // One Down selects [A], and Enter on it closes the dialog. The item is still highlighted
    // afterwards, so l alone opens the selector again. With two floppy drives [C] is the third
    // entry, hence three Downs.
    ASSERT_EQ(run.run(open_dialog + "key Down\nkey Enter\nidle\ncells closed.bin\nkey l\nidle\ncells again.bin\n"
                                    "key Down\nkey Down\nkey Down\nkey Enter\nidle\ncells c.bin\n",
                      {"--floppies", "2"}),
              0)
        << run.errors();
    EXPECT_FALSE(dialog_open(read_cells(run, "closed.bin")));
    const Cells again = read_cells(run, "again.bin");
    ASSERT_TRUE(dialog_open(again));
    EXPECT_EQ(path_line(again), "C:\\");  // the dialog does not stay on a drive without a disk
    EXPECT_EQ(listed(again)[1], "[B]");
    EXPECT_EQ(path_line(read_cells(run, "c.bin")), "C:\\");
}

}  // namespace
