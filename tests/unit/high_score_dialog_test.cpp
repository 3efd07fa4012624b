// high_score_dialog_test.cpp: the high-score box on a machine: its layout, what
// closes it, and the name entry keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "machine/keymap.h"
#include "services/high_score_table.h"
#include "services/high_scores.h"
#include "services/services_state.h"
#include "tests/support/test_machine.h"
#include "ui/screen.h"

namespace {

using Input = std::vector<machine::InputEvent>;

// Runs the high-score box on a simulated machine and checks what it draws, what closes it and what
// it leaves in the table. run_box hooks the machine's sleep callback: at each wait for input it
// saves the screen and then hands over one scripted event, so screens[n] is the picture after n
// events. The tests fill one game's five slots, run the box, then read the saved screens with
// text_at and attr_at and the table with name_at. The table is global state outside the machine,
// which is why the fixture resets it around each test.
machine::InputEvent key(const char* name) { return *machine::parse_key(name); }
Input keys(const std::string& text) {
    Input input;
    for (char c : text) input.push_back(key(std::string(1, c).c_str()));
    return input;
}
Input operator+(Input a, const Input& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// A press of the left button on text cell (column, row), held until the program looks.
Input click(int column, int row) {
    // Eight pointer units make one text cell, so click(40, 16) points at (320, 128). The result is
    // two events, and inputs_used counts both.
    return {machine::PointerAtDriver{uint16_t(column * 8), uint16_t(row * 8)}, machine::Buttons{1}};
}

struct Outcome {
    std::vector<ui::ScreenImage> screens;  // the screen at each wait for input
    size_t inputs_used = 0;
    ui::ScreenImage after;
};

// Runs the box; at every wait for input the screen is kept and the next input given.
Outcome run_box(int game, bool is_new, uint16_t score, const Input& input, const ui::ScreenImage* before = nullptr) {
    test_support::TestMachine m;
    // Puts the caller's picture under the box, so that the screen left afterwards can be compared
    // with it.
    if (before) ui::restore_screen(*before);
    Outcome outcome;
    m.host().on_sleep = [&](machine::SleepReason reason) {
        if (reason != machine::SleepReason::waiting_for_input) return;
        ui::ScreenImage now;
        ui::save_screen(now);
        outcome.screens.push_back(now);
        // One event per wait: a box that closes early leaves inputs_used below input.size(), which
        // tells the tests which event closed it.
        if (outcome.inputs_used < input.size()) {
            m.host().input.push_back(input[outcome.inputs_used++]);
        } else if (outcome.screens.size() > input.size() + 50) {
            // Starts only after 50 further waits without input; with four inputs that is the 55th
            // wait. click() leaves the button down, so its release is queued ahead of Enter.
            m.host().input.push_back(machine::Buttons{0});
            m.host().input.push_back(key("Enter"));  // never hang a test on a box that will not close
        }
    };
    const char* titles[] = {"Jigsaw High Scores",   "Huecrack High Scores",  "Echoette High Scores",
                            "Scramblet High Scores", "Nudgeboard High Scores", "Leapstone High Scores"};
    services::show_high_scores(titles[game], game, is_new, score);
    ui::save_screen(outcome.after);
    return outcome;
}

std::string text_at(const ui::ScreenImage& s, int column, int row, int length) {
    std::string text;
    // A cell takes two bytes, character then attribute, with 80 cells to a row. Column 28 of row 9
    // is (9 * 80 + 28) * 2 = byte 1496, and its attribute is byte 1497.
    for (int i = 0; i < length; ++i) text += char(s.bytes[size_t((row * 80 + column + i) * 2)]);
    return text;
}
uint8_t attr_at(const ui::ScreenImage& s, int column, int row) { return s.bytes[size_t((row * 80 + column) * 2 + 1)]; }
std::string name_at(int game, int slot) { return services::state.high_score_table[size_t(game * 5 + slot)].name; }
// The text may have 20 characters at most, because the subtraction is unsigned and would wrap to a
// huge count.
std::string padded(const std::string& text) { return text + std::string(20 - text.size(), ' '); }

// Needs at least five scores; they go in as given, so the caller must list them best first.
void fill_table(int game, const std::vector<uint16_t>& scores) {
    const char* names[] = {"First", "Second", "Third", "Fourth", "Fifth"};
    for (int s = 0; s < 5; ++s) {
        auto& entry = services::state.high_score_table[size_t(game * 5 + s)];
        entry.score = scores[size_t(s)];
        std::snprintf(entry.name, sizeof entry.name, "%-20s", names[s]);
    }
}

class HighScoreDialog : public ::testing::Test {
protected:
    void SetUp() override { services::state.high_score_table = services::built_in_high_scores(); }
    void TearDown() override { services::state.high_score_table = services::built_in_high_scores(); }
};

TEST_F(HighScoreDialog, ShowsTheTableAndOnlyEnterOrOkCloseIt) {
    fill_table(5, {98, 50, 50, 7, 0});
    fill_table(0, {1092, 61199, 61199, 61199, 61199});
    ui::ScreenImage before;
    // Neighbouring bytes differ in this pattern, so a cell that is restored shifted or not at all
    // shows in the final comparison.
    for (size_t i = 0; i < before.bytes.size(); ++i) before.bytes[i] = uint8_t(i * 7);
    const auto leap = run_box(5, false, 0, {key("O"), key("o"), key("Esc"), key("Enter")}, &before);
    EXPECT_EQ(leap.inputs_used, 4u) << "O and Esc do not close a box that only shows";
    const ui::ScreenImage& shown = leap.screens.front();
    EXPECT_EQ(text_at(shown, 20, 5, 1), "\xC9");
    EXPECT_EQ(attr_at(shown, 20, 5), 0x1F);
    // The 21-character title is centred around column 39: 39 - 10 puts its first letter at column
    // 29, the cell whose colour is checked next.
    EXPECT_EQ(text_at(shown, 39 - 21 / 2, 7, 21), "Leapstone High Scores");
    EXPECT_EQ(attr_at(shown, 29, 7), 0x1D);
    EXPECT_EQ(text_at(shown, 26, 9, 2), "1.");
    EXPECT_EQ(text_at(shown, 28, 9, 20), padded("First"));
    EXPECT_EQ(text_at(shown, 50, 9, 3), "98%");
    // Slots 0 to 4 are on rows 9 to 13. The blank after the percent sign shows that nothing longer
    // stands there.
    EXPECT_EQ(text_at(shown, 50, 13, 3), "0% ");
    EXPECT_EQ(text_at(shown, 26, 13, 2), "5.");
    EXPECT_EQ(attr_at(shown, 28, 13), 0x1F);
    EXPECT_EQ(text_at(shown, 36, 15, 1), "\xC9");
    EXPECT_EQ(attr_at(shown, 36, 15), 0x1E);
    EXPECT_EQ(text_at(shown, 39, 16, 2), "Ok");
    EXPECT_EQ(attr_at(shown, 39, 16), 0x1D);
    EXPECT_EQ(attr_at(shown, 40, 16), 0x1F);
    EXPECT_EQ(leap.after.bytes, before.bytes) << "the covered screen comes back";

    // The score equals the times in slots 1 to 4 and is worse than the first, so no name is asked
    // for and the click on Ok just closes the box.
    const auto jigsaw = run_box(0, true, 61199, click(40, 16));
    EXPECT_EQ(text_at(jigsaw.screens.front(), 50, 9, 8), "00:01:00");
    EXPECT_EQ(text_at(jigsaw.screens.front(), 50, 10, 8), "00:55:52");
    EXPECT_EQ(name_at(0, 1), padded("Second")) << "a time no better than the empty one enters nothing";
    EXPECT_EQ(jigsaw.inputs_used, 2u);
}

TEST_F(HighScoreDialog, NameEntryKeys) {
    struct Case {
        const char* what;
        Input input;
        std::string name;
    };
    // O and o end the entry and are not typed themselves, so "Mo" gives "M" and "Jo" is already
    // finished as "J". In the length case 19 of the 22 characters stay, Backspace leaves 18, and
    // "!" becomes the 19th. The clicks at (36, 17) and (43, 15) lie on the outer cells of the Ok
    // button.
    const Case cases[] = {
        {"Enter ends", keys("Zed") + Input{key("Enter")}, "Zed"},
        {"O ends", keys("Amy") + keys("O") + keys("xyz") + Input{key("Enter")}, "Amy"},
        {"o ends", keys("Kim o"), "Kim "},
        {"Backspace", keys("Abc") + Input{key("Backspace"), key("Backspace")} + keys("l") + Input{key("Enter")}, "Al"},
        {"Backspace at the start", Input{key("Backspace")} + keys("B") + Input{key("Enter")}, "B"},
        {"19 at most", keys("1234567890123456789XYZ") + Input{key("Backspace")} + keys("!") + Input{key("Enter")},
         "123456789012345678!"},
        {"} and ~ are not typed", keys("a}b~c") + Input{key("Enter")}, "abc"},
        {"blanks are kept", keys("  x  ") + Input{key("Enter")}, "  x  "},
        {"other keys ignored", Input{key("F1"), key("Up"), key("Tab"), key("Esc")} + keys("q") + Input{key("Enter")}, "q"},
        {"o right after a letter", keys("Mo"), "M"},
        {"Ok click", keys("Jo") + click(36, 17), "J"},
        {"Ok click after text", keys("Lu") + click(43, 15), "Lu"},
    };
    for (const Case& c : cases) {
        // Filled anew for each case, since the entry made by the previous one stays in the global
        // table. A score of 15 ranks third, in slot 2, which pushes "Third" to slot 3.
        fill_table(2, {30, 20, 10, 5, 1});
        run_box(2, true, 15, c.input);
        EXPECT_EQ(name_at(2, 2), padded(c.name)) << c.what;
        EXPECT_EQ(services::state.high_score_table[12].score, 15) << c.what;
        EXPECT_EQ(name_at(2, 3), padded("Third")) << c.what;
        EXPECT_EQ(services::state.high_score_table[14].score, 5) << c.what << ": the fifth fell out";
    }
}

TEST_F(HighScoreDialog, NameFieldAndCursor) {
    fill_table(1, {30, 20, 10, 5, 1});
    const auto outcome = run_box(1, true, 31, keys("Ab") + Input{key("Backspace"), key("Enter")});
    // Stops here if the box closed too soon, because screens[3] is read below.
    ASSERT_GE(outcome.screens.size(), 4u);
    const auto& empty = outcome.screens[0];
    // The 20 underscores cover columns 28 to 47. The blank at column 48 still has the field's
    // colour, as checked below.
    EXPECT_EQ(text_at(empty, 28, 9, 21), std::string(20, '_') + " ") << "place 1 is on row 9";
    EXPECT_EQ(attr_at(empty, 28, 9), 0x0F) << "the cursor cell shows black";
    EXPECT_EQ(attr_at(empty, 29, 9), 0x3F);
    EXPECT_EQ(attr_at(empty, 48, 9), 0x3F);
    EXPECT_EQ(text_at(empty, 28, 10, 6), "First ") << "the old first moved down";
    const auto& typed = outcome.screens[2];
    EXPECT_EQ(text_at(typed, 28, 9, 4), "Ab__");
    EXPECT_EQ(attr_at(typed, 28, 9), 0x3F);
    // The cursor follows the text: two letters put it at 28 + 2 = 30. After Backspace it is at 29
    // and column 30 has the field colour again.
    EXPECT_EQ(attr_at(typed, 30, 9), 0x0F);
    const auto& back = outcome.screens[3];
    EXPECT_EQ(text_at(back, 28, 9, 3), "A__");
    EXPECT_EQ(attr_at(back, 29, 9), 0x0F);
    EXPECT_EQ(attr_at(back, 30, 9), 0x3F);
}

}  // namespace
