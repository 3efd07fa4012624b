// services_documentation_test.cpp: "[R]ead Documentation" and "Print [D]ocumentation"
// through the real program: paging limits, the status-line buttons, keys that must
// not reach the menu, and printing to mapped, failing and switched-off ports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/ports.h"
#include "tests/support/print_commands.h"
#include "tests/support/program_run.h"

namespace {

using test_support::Cells;
using test_support::ProgramRun;
using test_support::read_cells;

// Drives the manual pager and the print command with scripted keys and clicks, then judges them by
// saved screens, printed bytes and recorded time. Many tests write a GAMEDOCS.DOC made of numbered
// lines, so the top row of a saved page gives the scroll position directly. Numbering starts at 0
// and a page holds 24 lines, which makes the last top line the line count less 24. A script saves
// a screen after an idle, and the checks read the saved files once the run has ended. Printing
// tests choose a port in the dialog and connect it on the command line to a file, a command or a
// fault.
std::string numbered_lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "Line " + std::to_string(i) + "\r\n";
    return text;
}
// Looks at one row at a time, so text that wraps onto a second row is not found.
bool shows(const Cells& cells, const std::string& text) {
    for (int row = 0; row < 25; ++row)
        if (cells.row(row).find(text) != std::string::npos) return true;
    return false;
}
// For a row of blanks find_last_not_of gives npos; adding 1 wraps to 0, so the whole text is
// erased and the result is empty.
std::string trimmed(std::string text) { return text.erase(text.find_last_not_of(' ') + 1); }
int top_line(const Cells& page) {
    const std::string first = trimmed(page.row(0));
    return first.rfind("Line ", 0) == 0 ? std::stoi(first.substr(5)) : -1;
}
constexpr int read_item = 9;
// Finds the menu item drawn in bright white on black at column 33. Items are numbered from 1 at
// row 8, so item 9 is on row 16; 0 means no item is highlighted.
int highlighted_item(const Cells& cells) {
    for (int item = 1; item <= 11; ++item)
        if (cells.attr(33, 8 + item - 1) == 0x0F) return item;
    return 0;
}

const std::string open_pager = "key r\nkey r\nidle\n";

// With 100 lines and 24 to a page, the last top line is 100 - 24 = 76, and End, Down and PageDown
// must not pass it.
TEST(ServicesDocumentation, PagingLimitsOfALongDocument) {
    ProgramRun run("doc-100");
    run.write_text("GAMEDOCS.DOC", numbered_lines(100));
    ASSERT_EQ(run.run(open_pager + "cells first.bin\n"
                      "key Up\nkey PgUp\nidle\ncells still.bin\n"
                      "key End\nidle\ncells end.bin\n"
                      "key Down\nkey PgDn\nidle\ncells end2.bin\n"
                      "key KP7\nkey KP1\nkey KP9\nkey KP3\nidle\ncells keypad.bin\n"
                      "key Home\nkey PgDn\nkey PgDn\nkey KP2\nidle\ncells pages.bin\n"
                      "key PgDn\nkey PgDn\nidle\ncells capped.bin\n"
                      "key PgUp\nkey KP8\nkey Up\nidle\ncells back.bin\n"),
              0)
        << run.errors();
    const auto first = read_cells(run, "first.bin");
    EXPECT_EQ(top_line(first), 0);
    // Row 23 is the last row of text; row 24 belongs to the status line.
    EXPECT_EQ(trimmed(first.row(23)), "Line 23");
    // 0x18 and 0x19 are the up and down arrows of the PC character set.
    EXPECT_EQ(first.row(24), "     Esc=Quit       \x18       \x19       PageUp     PageDown      Home      End      ");
    EXPECT_EQ(first.attr(0, 24), 0x1F);
    EXPECT_EQ(first.attr(0, 0), 0x0F);
    EXPECT_EQ(top_line(read_cells(run, "still.bin")), 0);
    const auto end = read_cells(run, "end.bin");
    EXPECT_EQ(top_line(end), 76);
    EXPECT_EQ(trimmed(end.row(23)), "Line 99");
    EXPECT_EQ(top_line(read_cells(run, "end2.bin")), 76);
    EXPECT_EQ(top_line(read_cells(run, "keypad.bin")), 76) << "keypad Home, End and page digits do nothing";
    // Home goes to 0, two PageDowns to 24 and 48, and the keypad 2 one line on to 49.
    EXPECT_EQ(top_line(read_cells(run, "pages.bin")), 49) << "two pages and a keypad 2";
    // From 49 the first PageDown reaches 73; the second would reach 97 and is cut to 76.
    EXPECT_EQ(top_line(read_cells(run, "capped.bin")), 76) << "PageDown stops at the last page";
    // 76 less a page is 52, then the keypad 8 and Up take one line each.
    EXPECT_EQ(top_line(read_cells(run, "back.bin")), 50);
}

// 24 lines fill rows 0 to 23 exactly, the largest document whose last top line is still 0.
TEST(ServicesDocumentation, ShortDocumentsDoNotScroll) {
    ProgramRun run("doc-24");
    run.write_text("GAMEDOCS.DOC", numbered_lines(24));
    ASSERT_EQ(run.run(open_pager + "key End\nkey Down\nkey PgDn\nidle\ncells end.bin\n"), 0) << run.errors();
    const auto end = read_cells(run, "end.bin");
    EXPECT_EQ(top_line(end), 0);
    EXPECT_EQ(trimmed(end.row(23)), "Line 23");
}

TEST(ServicesDocumentation, LongLinesAndFormFeeds) {
    ProgramRun run("doc-wide");
    // The literal is split after the form feeds because a hex escape takes in all hex digits that
    // follow: an unsplit "\x0CB" would be one escape, not a form feed and a B.
    run.write_text("GAMEDOCS.DOC", std::string(100, 'w') + "\r\n\x0C" "Section\r\nA\x0C" "B\r\n");
    ASSERT_EQ(run.run(open_pager + "cells page.bin\n"), 0) << run.errors();
    const auto page = read_cells(run, "page.bin");
    // The 20 characters past the screen's width are cut, not wrapped, or they would push "Section"
    // off row 1.
    EXPECT_EQ(page.row(0), std::string(80, 'w'));
    EXPECT_EQ(trimmed(page.row(1)), "Section");
    // A form feed takes no cell, either at the start of a line or inside one.
    EXPECT_EQ(trimmed(page.row(2)), "AB");
    EXPECT_EQ(trimmed(page.row(3)), "");
}

// The click columns follow the status line's text: Esc=Quit covers 5 to 12, the arrows stand at 20
// and 28, PageUp covers 36 to 41, PageDown 47 to 54, Home 61 to 64 and End 71 to 73. Column 19
// still counts as the up arrow, while column 15 lies in the gap. Moving a label means moving these
// clicks.
TEST(ServicesDocumentation, StatusLineButtons) {
    ProgramRun run("doc-mouse");
    run.write_text("GAMEDOCS.DOC", numbered_lines(100));
    // A button's pause runs out before the next click (a click inside it goes unseen).
    ASSERT_EQ(run.run(open_pager + "click 50 24\nwait 8\nidle\ncells pgdn.bin\n"
                      "click 72 24\nidle\ncells end.bin\n"
                      "click 38 24\nwait 8\nidle\ncells pgup.bin\n"
                      "click 19 24\nwait 2\nidle\ncells up.bin\n"
                      "click 62 24\nidle\ncells home.bin\n"
                      "mouse 28 24\npress left\nwait 10\nrelease\nwait 2\nidle\ncells held.bin\n"
                      "click 15 24\nclick 40 10\nidle\ncells ignored.bin\n"
                      "click 8 24\nidle\ncells menu.bin\n"),
              0)
        << run.errors();
    EXPECT_EQ(top_line(read_cells(run, "pgdn.bin")), 24);
    EXPECT_EQ(top_line(read_cells(run, "end.bin")), 76);
    // A page back from 76; the click on the up arrow then gives 51.
    EXPECT_EQ(top_line(read_cells(run, "pgup.bin")), 52);
    EXPECT_EQ(top_line(read_cells(run, "up.bin")), 51);
    EXPECT_EQ(top_line(read_cells(run, "home.bin")), 0);
    const int held = top_line(read_cells(run, "held.bin"));
    EXPECT_GE(held, 10) << "a held arrow scrolls a line a tick";
    EXPECT_LE(held, 11);
    EXPECT_EQ(top_line(read_cells(run, "ignored.bin")), held) << "clicks off the buttons do nothing";
    const auto menu = read_cells(run, "menu.bin");
    EXPECT_EQ(menu.text(32, 5, 17), "Tangloo Main Menu") << "Esc=Quit leaves";
    EXPECT_EQ(highlighted_item(menu), read_item);
}

TEST(ServicesDocumentation, KeysDoNotLeakIntoTheMenu) {
    ProgramRun run("doc-leak");
    run.write_text("GAMEDOCS.DOC", numbered_lines(30));
    // All six keys are waiting at once; the pager reads up to Esc and drops the rest,
    // which would otherwise open the Huecrack menu.
    ASSERT_EQ(run.run(open_pager + "key j\nkey Enter\nkey Esc\nkey h\nkey h\nkey Enter\nidle\nidle\ncells menu.bin\n"), 0)
        << run.errors();
    const auto menu = read_cells(run, "menu.bin");
    EXPECT_EQ(menu.text(32, 5, 17), "Tangloo Main Menu");
    // The title alone would not reveal a key that only moved the highlight.
    EXPECT_EQ(highlighted_item(menu), read_item);
}

TEST(ServicesDocumentation, EmptyAndOversizedManuals) {
    {
        ProgramRun run("doc-empty");
        run.write_text("GAMEDOCS.DOC", "");
        ASSERT_EQ(run.run(open_pager + "key End\nkey PgDn\nidle\ncells page.bin\nkey Esc\nidle\nidle\ncells menu.bin\n"), 0)
            << run.errors();
        // With no lines at all, End and PageDown must leave a blank page with its status line
        // still drawn.
        EXPECT_EQ(trimmed(read_cells(run, "page.bin").row(0)), "");
        EXPECT_EQ(read_cells(run, "page.bin").attr(0, 24), 0x1F);
        EXPECT_EQ(read_cells(run, "menu.bin").text(32, 5, 17), "Tangloo Main Menu");
    }
    {
        // 70000 bytes: more than one read takes; the pager shows the first 65535 of them.
        ProgramRun run("doc-huge");
        std::string text;
        for (int i = 0; text.size() < 70000; ++i) text += "Line " + std::to_string(i) + "\r\n";
        run.write_text("GAMEDOCS.DOC", text);
        ASSERT_EQ(run.run(open_pager + "cells first.bin\nkey End\nidle\ncells end.bin\n"), 0) << run.errors();
        EXPECT_EQ(top_line(read_cells(run, "first.bin")), 0);
        const std::string kept = text.substr(0, 65535);
        int lines = 0;
        // Counting carriage returns leaves out the cut line. That gives 6058 whole lines, 0 to
        // 6057, and a last top line of 6034.
        for (char c : kept) lines += c == '\r';
        EXPECT_EQ(top_line(read_cells(run, "end.bin")), lines - 24);
    }
}

TEST(ServicesDocumentation, AMissingManualIsReported) {
    ProgramRun run("doc-missing");
    // No manual is written for this run, so the pager finds none; the o closes the message box.
    ASSERT_EQ(run.run("cells before.bin\n" + open_pager + "cells box.bin\nkey o\nidle\ncells after.bin\n"), 0)
        << run.errors();
    const auto box = read_cells(run, "box.bin");
    EXPECT_TRUE(shows(box, "Can't find the GAMEDOCS.DOC file!"));
    EXPECT_TRUE(shows(box, "Oops"));
    const auto after = read_cells(run, "after.bin");
    EXPECT_EQ(after.text(32, 5, 17), "Tangloo Main Menu");
    EXPECT_EQ(highlighted_item(after), read_item);
    // The box's text has to be gone, which shows that the menu was redrawn over it.
    EXPECT_FALSE(shows(after, "GAMEDOCS"));
}

TEST(ServicesDocumentation, TheShippedManualReadsWell) {
    // The manual as the build ships it: CR LF lines of at most 79 characters, pages
    // between sections, plain ASCII, well under 64 KB.
    ProgramRun run("doc-shipped");
    const auto manual = run.read_file(std::string(TANGLOO_SOURCE_DIR) + "/data/GAMEDOCS.DOC");
    ASSERT_FALSE(manual.empty());
    // The pager shows at most 65535 bytes, so a manual below this size can be read to its end.
    EXPECT_LT(manual.size(), 65536u);
    size_t line_length = 0, form_feeds = 0;
    // Walks the bytes once, keeping the length of the current line. A CR LF pair is consumed
    // together, so an LF that reaches the later checks had no CR before it.
    for (size_t i = 0; i < manual.size(); ++i) {
        const uint8_t b = manual[i];
        if (b == '\r') {
            // Stops the test before the next byte is read when the file ends in a lone CR.
            ASSERT_LT(i + 1, manual.size());
            EXPECT_EQ(manual[i + 1], '\n') << "at byte " << i;
            EXPECT_LE(line_length, 79u) << "line ending at byte " << i;
            line_length = 0;
            ++i;
            continue;
        }
        EXPECT_NE(b, '\n') << "a bare LF at byte " << i;
        if (b == 0x0C) {
            // Form feeds are left out of line_length because they take no column on the page.
            ++form_feeds;
            continue;
        }
        EXPECT_TRUE(b >= 0x20 && b < 0x7F) << "byte " << int(b) << " at " << i;
        ++line_length;
    }
    // Text after the last CR LF would leave a length above 0 here.
    EXPECT_EQ(line_length, 0u) << "the last line ends with CR LF";
    EXPECT_GE(form_feeds, 10u);
    run.write_file("GAMEDOCS.DOC", manual);
    ASSERT_EQ(run.run(open_pager + "cells first.bin\nkey End\nidle\ncells last.bin\n"), 0) << run.errors();
    EXPECT_TRUE(shows(read_cells(run, "first.bin"), "Version 2.7"));
    EXPECT_TRUE(shows(read_cells(run, "last.bin"), "end of manual"));
}

// Printing.

const std::string start_print = "key d\nkey d\nidle\n";

TEST(ServicesPrinting, PrintsByteForByteAndAsksForThePortOnce) {
    ProgramRun run("print-lpt1");
    const std::string doc = numbered_lines(40) + "\x0CPage two\r\n";
    run.write_text("GAMEDOCS.DOC", doc);
    // The second print is started without a port key, so it can only go through if the first
    // answer was kept.
    ASSERT_EQ(run.run(start_print + "cells ask.bin\nkey 1\nidle\ncells done.bin\n"
                      "key d\nidle\ncells again.bin\n",
                      {"--lpt1", "file:port1.out"}),
              0)
        << run.errors();
    EXPECT_TRUE(shows(read_cells(run, "ask.bin"), "Which Printer Port?"));
    EXPECT_TRUE(shows(read_cells(run, "ask.bin"), "LPT1"));
    const auto done = read_cells(run, "done.bin");
    EXPECT_EQ(done.text(32, 5, 17), "Tangloo Main Menu");
    EXPECT_FALSE(shows(done, "printer error"));
    EXPECT_FALSE(shows(read_cells(run, "again.bin"), "Which Printer Port?")) << "the port is remembered";
    const auto printed = run.read_file("port1.out");
    // The second copy follows the first in the same file, with no byte changed, added or dropped
    // between or after them, form feed included.
    EXPECT_EQ(std::string(printed.begin(), printed.end()), doc + doc);
}

TEST(ServicesPrinting, TheSecondButtonIsTheSecondPort) {
    ProgramRun run("print-lpt2");
    run.write_text("GAMEDOCS.DOC", "Hello\r\n");
    ASSERT_EQ(run.run(start_print + "key 2\nidle\n", {"--lpt1", "file:port1.out", "--lpt2", "file:port2.out"}), 0)
        << run.errors();
    // The file of a port that is not printed to is not even created.
    EXPECT_FALSE(run.exists("port1.out"));
    const auto printed = run.read_file("port2.out");
    EXPECT_EQ(std::string(printed.begin(), printed.end()), "Hello\r\n");
}

// Virtual time a recording covers, in timer ticks, from its WAV file's data size.
double recorded_ticks(const std::vector<uint8_t>& wav) {
    // 44 bytes is the size of the plain WAV header read here; -1 cannot be mistaken for a real
    // length.
    if (wav.size() < 44) return -1;
    // WAV numbers are little-endian. The top byte is widened to unsigned before the shift, since
    // shifting it by 24 as an int could run into the sign bit.
    auto u32 = [&](size_t at) { return uint32_t(wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | uint32_t(wav[at + 3]) << 24); };
    // Offset 24 holds the sample rate, 34 the bits per sample and 40 the data size in bytes.
    const uint32_t rate = u32(24);
    const unsigned bytes_per_sample = (wav[34] | wav[35] << 8) / 8u;
    // The channel count is not read, so the result is right for mono recordings; stereo would come
    // out twice as long.
    const double seconds = double(u32(40)) / bytes_per_sample / rate;
    // The timer divides its input clock by 65536, about 18.2 ticks a second, so ten seconds make
    // about 182 ticks.
    return seconds * pc::pit_input_hz / 65536.0;
}

TEST(ServicesPrinting, ASwitchedOffPrinterGetsOnePauseThenTheError) {
    ProgramRun run("print-off");
    run.write_text("GAMEDOCS.DOC", numbered_lines(5));
    // No --lpt3 is given, so the third port has nothing behind it. Recording starts just before
    // the answer, and the switch to rest.wav after the error closes the stretch to be measured.
    ASSERT_EQ(run.run(start_print + "audio pause.wav\nkey 3\nidle\ncells error.bin\naudio rest.wav\n"
                      "key o\nidle\ncells menu.bin\nkey d\nidle\ncells again.bin\n"),
              0)
        << run.errors();
    // From the answer to the error: the progress screen's transition, then one pause of
    // 180 ticks (about ten seconds), not two.
    const double ticks = recorded_ticks(run.read_file("pause.wav"));
    // The 15 to 40 ticks on top of the pause are for the transition; a second pause would bring
    // the total to at least 360.
    EXPECT_GE(ticks, 180 + 15) << ticks;
    EXPECT_LE(ticks, 180 + 40) << ticks;
    EXPECT_TRUE(shows(read_cells(run, "error.bin"), "There has been a printer error!"));
    EXPECT_EQ(read_cells(run, "menu.bin").text(32, 5, 17), "Tangloo Main Menu");
    // The port stays remembered after an error: the next print starts at once.
    EXPECT_FALSE(shows(read_cells(run, "again.bin"), "Which Printer Port?"));
}

TEST(ServicesPrinting, TheProgressScreen) {
    // An I/O error on the first byte comes without a pause, over the progress screen.
    ProgramRun run("print-progress");
    run.write_text("GAMEDOCS.DOC", numbered_lines(5));
    ASSERT_EQ(run.run(start_print + "audio quick.wav\nkey 1\nidle\ncells error.bin\naudio rest.wav\n",
                      {"--lpt1", "file:out", "--lpt1-fault", "error"}),
              0)
        << run.errors();
    // A time-out pause alone would take 180 ticks, so anything under 40 leaves time for the
    // transition only.
    EXPECT_LT(recorded_ticks(run.read_file("quick.wav")), 40);
    // The message box covers the middle of the progress box; its left edge shows.
    const auto screen = read_cells(run, "error.bin");
    EXPECT_TRUE(shows(screen, "There has been a printer error!"));
    EXPECT_EQ(screen.ch(0, 0), 0xB1);
    EXPECT_EQ(screen.attr(0, 0), 0x4C);
    // 0xC9, 0xBA and 0xC8 are the upper left corner, side and lower left corner of a double-line
    // frame, here at column 20 from row 9 to row 14.
    EXPECT_EQ(screen.ch(20, 9), 0xC9);
    EXPECT_EQ(screen.ch(20, 11), 0xBA);
    EXPECT_EQ(screen.attr(20, 9), 0x7E);
    EXPECT_EQ(screen.ch(20, 14), 0xC8);
    EXPECT_TRUE(run.read_file("out").empty());
}

TEST(ServicesPrinting, PrinterErrorsStopAtTheirByte) {
    struct Case {
        const char* name;
        const char* fault;
        // Offsets count from 0: a fault at byte 10 lets bytes 0 to 9 through, so the count equals
        // the offset. Where the retry succeeds, the whole document of 48 bytes arrives.
        size_t printed;
        bool error;
    };
    const Case cases[] = {
        {"print-ioerror", "error@10", 10, true},
        {"print-paper", "paper@25", 25, true},
        {"print-onetimeout", "timeout@5x1", 48, false},   // one time-out is retried
        {"print-twotimeouts", "timeout@5x2", 5, true},    // a second in a row is not
    };
    for (const Case& c : cases) {
        // A new run for each case, so neither a remembered port nor a used-up fault carries over.
        ProgramRun run(c.name);
        run.write_text("GAMEDOCS.DOC", numbered_lines(6));  // 48 bytes
        ASSERT_EQ(run.run(start_print + "key 1\nidle\ncells end.bin\n", {"--lpt1", "file:out", "--lpt1-fault", c.fault}), 0)
            << run.errors();
        EXPECT_EQ(run.read_file("out").size(), c.printed) << c.name;
        EXPECT_EQ(shows(read_cells(run, "end.bin"), "There has been a printer error!"), c.error) << c.name;
    }
}

TEST(ServicesPrinting, EscDuringTheRetryIsSeenAfterThatByteAndEjectsThePage) {
    // Esc is waiting from the start; the first byte times out, waits, is sent again, and
    // only then is the key seen: the page is ejected and no error shown.
    ProgramRun run("print-esc");
    run.write_text("GAMEDOCS.DOC", numbered_lines(60));
    ASSERT_EQ(run.run(start_print + "key 1\nkey Esc\nidle\ncells end.bin\n",
                      {"--lpt1", "file:out", "--lpt1-fault", "timeout@0x1"}),
              0)
        << run.errors();
    const auto printed = run.read_file("out");
    EXPECT_EQ(std::string(printed.begin(), printed.end()), "L\r\n\x0C");
    const auto end = read_cells(run, "end.bin");
    EXPECT_FALSE(shows(end, "printer error"));
    EXPECT_EQ(end.text(32, 5, 17), "Tangloo Main Menu");
}

TEST(ServicesPrinting, CancelPrintsNothingAndAsksAgainNextTime) {
    ProgramRun run("print-cancel");
    run.write_text("GAMEDOCS.DOC", numbered_lines(3));
    ASSERT_EQ(run.run(start_print + "key c\nidle\ncells cancelled.bin\nkey d\nidle\ncells asked.bin\nkey Esc\nkey c\nidle\n",
                      {"--lpt1", "file:out"}),
              0)
        << run.errors();
    const auto cancelled = read_cells(run, "cancelled.bin");
    EXPECT_EQ(cancelled.text(32, 5, 17), "Tangloo Main Menu");
    EXPECT_FALSE(shows(cancelled, "Which Printer Port?"));
    // Cancelling is not remembered as an answer, unlike a chosen port.
    EXPECT_TRUE(shows(read_cells(run, "asked.bin"), "Which Printer Port?"));
    // LPT1 is connected, yet without a chosen port its file is not opened.
    EXPECT_FALSE(run.exists("out"));
}

TEST(ServicesPrinting, APrintCommandThatStopsReadingNeverHoldsTheProgram) {
    // Three prints of the manual are more than a pipe holds: the third fills it, the
    // printer times out, times out again after the retry, and the error is shown;
    // the quit then writes the high scores and the run ends without waiting for the
    // command.
    ProgramRun run("print-stuck");
    // 2800 lines make 9890 + 1800 * 11 = 29690 bytes. Two prints, 59380 bytes, fit in the usual 64
    // KB pipe on Linux; three, 89070 bytes, do not. A shorter manual could let all three through
    // and no error would appear.
    run.write_text("GAMEDOCS.DOC", numbered_lines(2800));
    const std::string quit = "key q\nkey q\nidle\nkey y\nidle\n";
    // The o closes the error box first, so that the quit keys reach the menu.
    ASSERT_EQ(run.run(start_print + "key 1\nidle\ncells first.bin\nkey d\nidle\nkey d\nidle\ncells third.bin\n"
                          "key o\nidle\n" + quit,
                      {"--lpt1", "command:" + test_support::command_that_reads_nothing()}),
              0)
        << run.errors();
    EXPECT_FALSE(shows(read_cells(run, "first.bin"), "printer error"));
    EXPECT_TRUE(shows(read_cells(run, "third.bin"), "There has been a printer error!"));
    // The high scores are written on quitting, so a complete file shows that the program got
    // through its exit.
    EXPECT_EQ(run.read_file("c/HISCORES").size(), 660u);
}

TEST(ServicesPrinting, AMissingManualPrintsNothing) {
    ProgramRun run("print-missing");
    ASSERT_EQ(run.run(start_print + "cells box.bin\nkey o\nidle\n", {"--lpt1", "file:out"}), 0) << run.errors();
    // The message comes straight after the print command, with no port key sent: the manual is
    // looked for before the port is asked for.
    EXPECT_TRUE(shows(read_cells(run, "box.bin"), "Can't find the GAMEDOCS.DOC file!"));
    EXPECT_FALSE(run.exists("out"));
}

}  // namespace
