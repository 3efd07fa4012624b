// huecrack_game_test.cpp: the Huecrack rules: marks, hidden rows, the score and the
// saved-game file with its checks.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "games/huecrack/huecrack_game.h"
#include "games/huecrack/huecrack_save_file.h"
#include "services/random.h"

namespace {

using namespace huecrack;

// Checks the Huecrack rules on plain HuecrackGame values: the marks for a guess, the random draws,
// the winning score and the bytes of a saved game. The draws depend on order: the colour set comes
// first, because the hidden row is picked from it. They use the shared random generator, so each
// test that draws seeds it first and gets the same game on each run. The save tests encode one
// sample game and either read it back or change single values to see the file refused. Cell values
// are text attributes, with 7 as the grey background, and 0 is an empty cell.
constexpr uint16_t red = 0x7C, green = 0x7A, blue = 0x79, yellow = 0x7E;

HuecrackGame with_column(std::vector<uint16_t> hidden, std::vector<uint16_t> guess) {
    HuecrackGame game;
    // Choices 0, 1 and 2 stand for three, four and five places, so hidden must have three to five
    // entries and guess at least as many.
    game.width_choice = uint16_t(hidden.size() - 3);
    for (size_t p = 0; p < hidden.size(); ++p) {
        game.hidden_row[p] = hidden[p];
        game.cell(int(p), 0) = guess[p];
    }
    return game;
}

TEST(HuecrackMarks, PegTable) {
    // A colour is not used up by a match. With red, green, blue hidden, a guess of three reds gets
    // black for the first place and white for both others, as red occurs elsewhere in the row. An
    // empty place is judged as a guess at the blank: black opposite it, white if the blank is
    // elsewhere, nothing if none is hidden.
    struct Case {
        std::vector<uint16_t> hidden, guess;
        int black, white;
    } cases[] = {
        {{red, green, blue}, {red, red, red}, 1, 2},        // each place judged on its own
        {{red, green, blue}, {green, green, green}, 1, 2},
        {{red, green, blue}, {blue, red, green}, 0, 3},
        {{red, green, blue}, {red, green, blue}, 3, 0},
        {{red, green, blue}, {yellow, yellow, yellow}, 0, 0},
        {{red, green, blue}, {0, 0, 0}, 0, 0},              // an all-empty column, no blank hidden
        {{red, 0, blue}, {red, 0, blue}, 3, 0},             // an empty place matches the blank
        {{red, 0, blue}, {0, green, red}, 0, 2},            // empty opposite a colour, blank elsewhere
        {{red, green, blue, yellow, 0x71}, {0x71, yellow, blue, green, red}, 1, 4},
    };
    for (const auto& c : cases) {
        const HuecrackGame game = with_column(c.hidden, c.guess);
        const PegCounts pegs = count_pegs(column_marks(game, 0), game.places());
        EXPECT_EQ(pegs.black, c.black) << c.guess[0] << " " << c.guess[1];
        EXPECT_EQ(pegs.white, c.white) << c.guess[0] << " " << c.guess[1];
    }
}

TEST(HuecrackRows, HiddenColoursComeFromTheFirstOfTheSet) {
    struct Case {
        // The number of usable colours is one more than the number of places: 4, 5 or 6 for widths
        // 0, 1 and 2. The colour choice does not change it, as the two cases for each width show.
        uint16_t width, colours;
        size_t usable;
    } cases[] = {{0, 2, 4}, {0, 0, 4}, {1, 1, 5}, {2, 2, 6}, {2, 1, 6}, {1, 2, 5}};
    for (const auto& c : cases) {
        services::seed_random(uint16_t(1234 + c.width * 7 + c.colours));
        HuecrackGame game;
        game.width_choice = c.width;
        game.colour_choice = c.colours;
        game.blanks_allowed = 1;
        draw_colour_set(game);
        ASSERT_TRUE(colour_set_valid(game));
        const std::set<uint16_t> usable(game.colour_set.begin(), game.colour_set.begin() + long(c.usable));
        std::set<uint16_t> seen;
        int blanks = 0;
        for (int round = 0; round < 300; ++round) {
            draw_hidden_row(game);
            std::set<uint16_t> row;
            for (int p = 0; p < game.places(); ++p) {
                const uint16_t h = game.hidden_row[size_t(p)];
                if (h == empty_cell) {
                    // Blanks are counted per place and kept out of row and seen, so those two sets
                    // hold colours only.
                    ++blanks;
                    continue;
                }
                EXPECT_TRUE(usable.count(h)) << "colour outside the first " << c.usable;
                EXPECT_TRUE(row.insert(h).second) << "a colour twice in one row";
                seen.insert(h);
            }
            // Places beyond the width must be cleared, as a saved game with something in them is
            // refused.
            for (int p = game.places(); p < max_places; ++p) EXPECT_EQ(game.hidden_row[size_t(p)], empty_cell);
        }
        // Over 300 rows each usable colour must turn up at least once, which catches a draw that
        // leaves one out.
        EXPECT_EQ(seen, usable);
        EXPECT_GT(blanks, 30);  // about one row in four
        EXPECT_LT(blanks, 130);
    }
}

TEST(HuecrackRows, ColourSetsAreDifferentGreyBackgroundColours) {
    services::seed_random(99);
    HuecrackGame game;
    game.colour_choice = 2;
    for (int round = 0; round < 50; ++round) {
        draw_colour_set(game);
        EXPECT_TRUE(colour_set_valid(game));
        // 0x77 would be grey on grey and so invisible. 0x74, red on grey, is also refused as a
        // board cell in a saved game.
        for (uint16_t colour : game.colour_set) EXPECT_TRUE(colour != 0x74 && colour != 0x77);
    }
}

TEST(HuecrackRows, FivePlacesNeverPlayWithFourColours) {
    HuecrackGame game;
    game.width_choice = 2;
    game.colour_choice = 0;
    services::seed_random(5);
    draw_colour_set(game);
    draw_hidden_row(game);  // would never find five different colours among four
    // The choice has gone from 0 to 1, which means six colours, enough for five different ones in
    // a row.
    EXPECT_EQ(game.colour_choice, 1);
    EXPECT_EQ(game.colours(), 6);
}

TEST(HuecrackScore, BonusPlusColumnsLeft) {
    HuecrackGame game;
    game.width_choice = 1;
    game.current_column = 6;
    EXPECT_EQ(winning_score(game), 21);
    game.width_choice = 2;
    game.current_column = 1;
    EXPECT_EQ(winning_score(game), 35);
    game.width_choice = 0;
    // Column 22 is the last one a saved game may name; a win there with three places scores
    // nothing.
    game.current_column = 22;
    EXPECT_EQ(winning_score(game), 0);
}

HuecrackGame saved_example() {
    services::seed_random(42);
    HuecrackGame game;
    game.width_choice = 1;
    game.colour_choice = 1;
    draw_colour_set(game);
    lay_out_buttons(game);
    draw_hidden_row(game);
    // The cells are taken from the game's own colour set, which therefore has to be drawn before
    // this point.
    game.cell(0, 0) = game.colour_set[0];
    game.cell(3, 0) = game.colour_set[5];
    game.cell(2, 1) = game.colour_set[2];
    game.current_column = 1;
    game.current_place = 2;
    return game;
}

TEST(HuecrackSaveFile, LayoutAndRoundTrip) {
    const HuecrackGame game = saved_example();
    const SavedGame bytes = encode_saved_game(game);
    EXPECT_EQ(bytes[0], game.button_places[0].column);
    EXPECT_EQ(bytes[2], game.button_places[0].row);
    EXPECT_EQ(bytes[32], game.colour_set[0]);
    EXPECT_EQ(bytes[33], 0);
    EXPECT_EQ(bytes[48], 1);  // width
    EXPECT_EQ(bytes[50], 1);  // colours
    EXPECT_EQ(bytes[52], 2);  // place
    EXPECT_EQ(bytes[54], 1);  // column
    EXPECT_EQ(bytes[56], game.colour_set[0]);                // board(0, 0)
    // The board is stored place by place, 24 two-byte columns each, so cell(3, 0) is at 56 + 144 =
    // 200. Five places take 240 bytes, which puts the hidden row at 296.
    EXPECT_EQ(bytes[56 + 2 * (24 * 3)], game.colour_set[5]);  // board(3, 0)
    EXPECT_EQ(bytes[296], game.hidden_row[0]);

    HuecrackGame other;
    // Set differently from the saved game to show that the value comes from the game passed in.
    other.blanks_allowed = 1;
    const auto loaded = decode_saved_game(bytes, other);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(encode_saved_game(*loaded), bytes);
    EXPECT_EQ(loaded->blanks_allowed, 1);  // not stored: kept
}

TEST(HuecrackSaveFile, HostileFilesAreRefused) {
    const SavedGame good = encode_saved_game(saved_example());
    // Returns a copy of the good file with one 16-bit value replaced, low byte first, so offset
    // must be the even start of a value.
    const auto patched = [&](size_t offset, uint16_t value) {
        std::vector<uint8_t> bytes(good.begin(), good.end());
        bytes[offset] = uint8_t(value);
        bytes[offset + 1] = uint8_t(value >> 8);
        return bytes;
    };
    // 0x017A has the valid green 0x7A as its low byte, so only a check of the whole 16-bit value
    // refuses it. The sample has four places, numbered 0 to 3, which makes current place 4 and the
    // fifth hidden entry wrong.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"long", [&] { std::vector<uint8_t> b(good.begin(), good.end()); b.push_back(0); return b; }()},
        {"width 3", patched(48, 3)},
        {"colours 3", patched(50, 3)},
        {"colours 65535", patched(50, 0xFFFF)},
        {"five places, four colours", [&] { auto b = patched(48, 2); b[50] = 0; return b; }()},
        {"column 23", patched(54, 23)},
        {"place beyond the width", patched(52, 4)},
        {"board cell not a colour", patched(56 + 2 * 5, 0x41)},
        {"board cell red on grey", patched(56 + 2 * 5, 0x74)},
        {"board cell with a high byte", patched(56, 0x017A)},
        {"hidden entry beyond the width", patched(296 + 2 * 4, 0x7A)},
        {"hidden entry not a colour", patched(296, 0x0F)},
        {"colour set twice the same", patched(34, good[32])},
        {"button off the screen", patched(0, 80)},
    };
    for (const auto& c : cases) EXPECT_FALSE(decode_saved_game(c.bytes, HuecrackGame{})) << c.what;
    // Edges that a real game reaches are taken.
    EXPECT_TRUE(decode_saved_game(patched(54, 22), HuecrackGame{}));
    // Zero in the hidden row is a blank and is accepted, although the game passed in does not have
    // blanks switched on here.
    EXPECT_TRUE(decode_saved_game(patched(296, 0), HuecrackGame{}));
}

}  // namespace
