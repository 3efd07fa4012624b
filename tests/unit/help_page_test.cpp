// help_page_test.cpp: help page layout and closing keys.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/help_text.h"
#include "machine/keymap.h"
#include "tests/support/test_machine.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace {

// Runs help pages on a test machine and checks the text screen they draw and the keys that close
// them. The machine's sleep hook drives it: when a page waits for input, the hook saves the screen
// and queues a key, so a call that waits for the user runs to its end inside the test. The last
// test sets a hook of its own to compare the screen before and after.
struct Shown {
    ui::ScreenImage screen;
    size_t keys_used = 0;
};

// Shows a page, captures it at the first wait, then feeds `keys`.
Shown show(ui::HelpPage page, const std::vector<const char*>& keys) {
    test_support::TestMachine m;
    Shown shown;
    bool captured = false;
    m.host().on_sleep = [&](machine::SleepReason reason) {
        // Other sleeps are passed over, so the capture shows the page as it stands when it first
        // wants a key.
        if (reason != machine::SleepReason::waiting_for_input) return;
        if (!captured) {
            ui::save_screen(shown.screen);
            captured = true;
        }
        // One key per wait: keys after the one that closes the page are never queued, so keys_used
        // tells which key closed it. The names must be ones parse_key knows, as its result is
        // dereferenced unchecked.
        if (shown.keys_used < keys.size()) m.host().input.push_back(*machine::parse_key(keys[shown.keys_used++]));
    };
    ui::show_help_page(page);
    return shown;
}

// A cell is two bytes, character then attribute: column 39 of row 3 is cell 279, bytes 558 and
// 559.
uint8_t char_at(const ui::ScreenImage& s, int column, int row) { return s.bytes[size_t((row * 80 + column) * 2)]; }
uint8_t attr_at(const ui::ScreenImage& s, int column, int row) { return s.bytes[size_t((row * 80 + column) * 2 + 1)]; }

TEST(HelpPage, PagesSitWhereTheirLengthPutsThem) {
    using ui::HelpPage;
    struct Case {
        HelpPage page;
        int top, height;
    } cases[] = {{HelpPage::jigsaw, 2, 21},    {HelpPage::huecrack, 2, 20},   {HelpPage::echoette, 3, 19},
                 {HelpPage::scramblet, 3, 18}, {HelpPage::nudgeboard, 4, 16}, {HelpPage::leapstone, 5, 15}};
    for (const auto& c : cases) {
        const auto shown = show(c.page, {"Enter"});
        EXPECT_EQ(char_at(shown.screen, 0, c.top), 0xC9) << "page " << int(c.page);
        EXPECT_EQ(char_at(shown.screen, 79, c.top + c.height - 1), 0xBC) << "page " << int(c.page);
        EXPECT_EQ(attr_at(shown.screen, 40, c.top + 1), 0x1F);
        // For jigsaw 2 + 21 - 4 = 19: button frame on row 19, label on 20, page border on 22.
        const int ok_row = c.top + c.height - 4;
        EXPECT_EQ(char_at(shown.screen, 36, ok_row), 0xC9) << "page " << int(c.page);
        EXPECT_EQ(char_at(shown.screen, 39, ok_row + 1), 'O');
        EXPECT_EQ(attr_at(shown.screen, 39, ok_row + 1), 0x1D);
        EXPECT_EQ(char_at(shown.screen, 40, ok_row + 1), 'k');
    }
}

TEST(HelpPage, LinesAreCentredAndTheLeapstonePageTellsHowToFinish) {
    const auto jigsaw = show(ui::HelpPage::jigsaw, {"o"});
    const char* first = data::help_lines[0];
    // Halving rounds down: lines of 20 and 21 characters both start at column 29.
    const int column = 39 - int(std::strlen(first)) / 2;
    EXPECT_EQ(char_at(jigsaw.screen, column, 3), uint8_t(first[0]));
    const auto leapstone = show(ui::HelpPage::leapstone, {"O"});
    const char* done = data::leapstone_done_line;
    EXPECT_EQ(char_at(leapstone.screen, 39 - int(std::strlen(done)) / 2, 5 + 1 + 9), uint8_t(done[0]));
}

TEST(HelpPage, EscDoesNotCloseEnterAndOkDo) {
    EXPECT_EQ(show(ui::HelpPage::echoette, {"Esc", "x", "F1", "Enter"}).keys_used, 4u);
    EXPECT_EQ(show(ui::HelpPage::echoette, {"Esc", "o"}).keys_used, 2u);
}

TEST(HelpPage, ScreenComesBackExactly) {
    test_support::TestMachine m;
    // Characters repeat after 127 cells and attributes after 256, so no two of the 2000 cells hold
    // the same pair and misplaced text would show.
    for (int i = 0; i < 2000; ++i) ui::put_char(i % 80, i / 80, uint8_t(i % 127), uint8_t(i), nullptr);
    ui::ScreenImage before, after;
    ui::save_screen(before);
    m.host().on_sleep = [&](machine::SleepReason) { m.host().input.push_back(*machine::parse_key("Enter")); };
    ui::show_help_page(ui::HelpPage::huecrack);
    ui::save_screen(after);
    EXPECT_EQ(before.bytes, after.bytes);
}

}  // namespace
