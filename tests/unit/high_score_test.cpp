// high_score_test.cpp: ranking and insertion, the score formatters, and the
// HISCORES layout with what a broken file turns into.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "services/high_score_table.h"
#include "services/high_scores.h"
#include "services/hiscores_file.h"

namespace {

using services::HighScoreTable;

// Checks the table rules with no machine or screen: ranking a score, inserting it, turning scores
// into text, and converting the table to and from its 660-byte file image. A table is one flat
// array with five slots in a row for each of six games, so a slot is found at game * 5 + slot.
// Each test works on its own copy of the built-in table and shares no state with the others.
// qualifying_slot comes before insert_score, which takes the slot it returned; -1 means the score
// must not be inserted.
std::string name_of(const HighScoreTable& table, int game, int slot) {
    return table[size_t(game * 5 + slot)].name;
}
// For a text of blanks only, find_last_not_of returns npos, and adding 1 wraps it to 0, so
// everything is erased and the result is empty.
std::string trimmed(std::string text) { return text.erase(text.find_last_not_of(' ') + 1); }
void set_entry(HighScoreTable& table, int game, int slot, uint16_t score, const char* name) {
    auto& entry = table[size_t(game * 5 + slot)];
    entry.score = score;
    // Blanks first, then the name without its NUL, which leaves the name padded to 20 characters.
    // The terminator behind them is the one already in the table, so a name may have 20 characters
    // at most.
    std::memset(entry.name, ' ', 20);
    std::memcpy(entry.name, name, std::strlen(name));
}
std::vector<uint16_t> scores_of(const HighScoreTable& table, int game) {
    std::vector<uint16_t> scores;
    for (int s = 0; s < 5; ++s) scores.push_back(table[size_t(game * 5 + s)].score);
    return scores;
}

TEST(HighScoreFormat, TimesAndNumbers) {
    // 17 ticks still show second 0 and 18 are the first to show second 1. The largest 16-bit value
    // stays below one hour.
    const struct {
        uint16_t ticks;
        const char* text;
    } times[] = {{0, "00:00:00"}, {17, "00:00:00"}, {18, "00:00:01"}, {1092, "00:01:00"},
                 {61199, "00:55:52"}, {65535, "00:59:50"}};
    for (const auto& t : times) {
        // Eight characters of hh:mm:ss and the NUL.
        char text[9];
        services::format_time(text, t.ticks);
        EXPECT_STREQ(text, t.text) << t.ticks;
    }
    // 100 and 105 would lose digits if zeros after the first digit were dropped like leading ones.
    const struct {
        uint16_t value;
        const char* text;
    } numbers[] = {{0, "0"}, {7, "7"}, {100, "100"}, {105, "105"}, {65535, "65535"}};
    for (const auto& n : numbers) {
        // Five digits, enough for 65535, and the NUL.
        char text[6];
        services::format_number(text, n.value);
        EXPECT_STREQ(text, n.text) << n.value;
    }
}

TEST(HighScoreTable, BuiltInTablesAndTheEmptyTimeRule) {
    const HighScoreTable table = services::built_in_high_scores();
    for (int game = 0; game < 6; ++game) {
        const bool lower = game == 0 || game == 3 || game == 4;
        EXPECT_EQ(services::lower_is_better(game), lower) << game;
        EXPECT_EQ(table[size_t(game * 5 + 4)].score, lower ? 61199 : 0) << game;
        EXPECT_EQ(name_of(table, game, 0), std::string(20, ' '));
        // Times of 00:55:52 or more never enter an empty table; anything less is first.
        if (lower) {
            // An empty slot holds 61199, and a tie is no improvement, so 61199 is refused while
            // 61198 goes straight to slot 0.
            EXPECT_EQ(services::qualifying_slot(table, game, 61199), -1);
            EXPECT_EQ(services::qualifying_slot(table, game, 65535), -1);
            EXPECT_EQ(services::qualifying_slot(table, game, 61198), 0);
            EXPECT_EQ(services::qualifying_slot(table, game, 0), 0);
        } else {
            // The same tie rule the other way round: empty slots hold 0, so 1 is the lowest score
            // that enters.
            EXPECT_EQ(services::qualifying_slot(table, game, 0), -1);
            EXPECT_EQ(services::qualifying_slot(table, game, 1), 0);
        }
    }
    // Game numbers just outside 0 to 5 get the ordinary refusal, with no slot that a caller could
    // use as an index.
    EXPECT_EQ(services::qualifying_slot(table, 6, 1), -1);
    EXPECT_EQ(services::qualifying_slot(table, -1, 1), -1);
}

TEST(HighScoreTable, InsertionAtEveryPlaceWithTies) {
    // Higher is better (Huecrack, 1) and lower is better (Nudgeboard, 4).
    const struct {
        int game;
        uint16_t score;
        int slot;
        std::vector<uint16_t> after;
    } cases[] = {
        {1, 31, 0, {31, 30, 20, 20, 10}},       {1, 30, 1, {30, 30, 20, 20, 10}},
        {1, 25, 1, {30, 25, 20, 20, 10}},       {1, 20, 3, {30, 20, 20, 20, 10}},
        {1, 11, 3, {30, 20, 20, 11, 10}},       {1, 10, 4, {30, 20, 20, 10, 10}},
        {1, 6, 4, {30, 20, 20, 10, 6}},         {1, 5, -1, {30, 20, 20, 10, 5}},
        {4, 99, 0, {99, 100, 200, 200, 300}},   {4, 100, 1, {100, 100, 200, 200, 300}},
        {4, 200, 3, {100, 200, 200, 200, 300}}, {4, 299, 3, {100, 200, 200, 299, 300}},
        {4, 399, 4, {100, 200, 200, 300, 399}}, {4, 400, -1, {100, 200, 200, 300, 400}},
    };
    // Worked through for a score of 20 in game 1: it ranks below both 20s, so it takes slot 3, the
    // 10 moves to slot 4 and the 5 drops out.
    const uint16_t higher[] = {30, 20, 20, 10, 5};
    const uint16_t lower[] = {100, 200, 200, 300, 400};
    const char* names[] = {"Ann", "Bob", "Cy", "Di", "Ed"};
    for (const auto& c : cases) {
        HighScoreTable table = services::built_in_high_scores();
        for (int s = 0; s < 5; ++s) set_entry(table, c.game, s, c.game == 1 ? higher[s] : lower[s], names[s]);
        // A score equal to an entry ranks below it, whichever way the game counts.
        const int slot = services::qualifying_slot(table, c.game, c.score);
        EXPECT_EQ(slot, c.slot) << c.game << " " << c.score;
        if (slot >= 0) services::insert_score(table, c.game, slot, c.score);
        EXPECT_EQ(scores_of(table, c.game), c.after) << c.game << " " << c.score;
        // After a refusal the scores have been compared with the unchanged row, and there is no
        // new slot to look at.
        if (slot < 0) continue;
        EXPECT_EQ(name_of(table, c.game, slot), std::string(20, ' ')) << "the new entry starts nameless";
        // Each entry below the new one has the name from one place higher: with slot 3 taken, slot
        // 4 now reads "Di".
        for (int s = slot + 1; s < 5; ++s) EXPECT_EQ(trimmed(name_of(table, c.game, s)), names[s - 1]) << "moved down";
        EXPECT_EQ(scores_of(table, 5), (std::vector<uint16_t>(5, 0))) << "other games are never touched";
    }
}

TEST(HiscoresFile, LayoutAndRoundTrip) {
    HighScoreTable table = services::built_in_high_scores();
    set_entry(table, 0, 0, 0x1234, "Jigsaw Jo");
    set_entry(table, 5, 4, 96, "Last of all 19 char");
    const auto bytes = services::encode_high_scores(table);
    // Thirty scores of two bytes, low byte first, are followed by thirty names of 20 bytes: 60 +
    // 600 = 660.
    ASSERT_EQ(bytes.size(), 660u);
    EXPECT_EQ(bytes[0], 0x34);
    EXPECT_EQ(bytes[1], 0x12);
    EXPECT_EQ(bytes[2], uint8_t(61199 & 0xFF));  // Jigsaw's second, still built in
    // Game 5, slot 4 is entry 29, so its score is at 2 * 29 = 58 and its name at 60 + 20 * 29 =
    // 640.
    EXPECT_EQ(bytes[58], 96);
    EXPECT_EQ(std::string(bytes.begin() + 60, bytes.begin() + 80), "Jigsaw Jo           ");
    EXPECT_EQ(std::string(bytes.begin() + 640, bytes.end()), "Last of all 19 char ");

    EXPECT_EQ(services::encode_high_scores(services::read_high_scores(services::built_in_high_scores(), bytes)),
              bytes);
}

TEST(HiscoresFile, EveryValueIsKeptAsStored) {
    // Times beyond the empty one, control characters, bytes above 7Eh and a NUL
    // inside a name all come back as they were.
    std::array<uint8_t, 660> garbage{};
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 37 + 11);
    garbage[0] = 0xFF, garbage[1] = 0xFF;  // Jigsaw's best: 65535 ticks
    // Names start at byte 60, so this is the sixth character of the first name, which leaves five
    // before the NUL.
    garbage[65] = 0;
    const HighScoreTable table = services::read_high_scores(services::built_in_high_scores(), garbage);
    EXPECT_EQ(table[0].score, 65535);
    EXPECT_EQ(std::strlen(table[0].name), 5u) << "the NUL ends the name as shown";
    // Holds only if all 20 bytes of a name are copied both ways; stopping at the NUL would lose
    // bytes 66 to 79.
    EXPECT_EQ(services::encode_high_scores(table), garbage);
}

TEST(HiscoresFile, AShortOrLongFileFillsWhatItHolds) {
    const HighScoreTable built_in = services::built_in_high_scores();
    HighScoreTable good = built_in;
    set_entry(good, 0, 0, 1092, "Jigsaw Jo");
    set_entry(good, 5, 4, 96, "Last");
    const auto bytes = services::encode_high_scores(good);

    // One byte more (a DOS copy's 1Ah, an editor's newline): the first 660 bytes count.
    std::vector<uint8_t> longer(bytes.begin(), bytes.end());
    longer.push_back(0x1A);
    EXPECT_EQ(services::encode_high_scores(services::read_high_scores(built_in, longer)), bytes);

    // Cut inside the second score and inside the first name: what is there replaces
    // the built-in bytes, the rest stays built in.
    for (size_t cut : {size_t(0), size_t(3), size_t(65), size_t(659)}) {
        auto expected = services::encode_high_scores(built_in);
        // The expected image is the built-in one with the first cut bytes of the file laid over
        // it.
        std::copy_n(bytes.begin(), cut, expected.begin());
        const auto read = services::read_high_scores(built_in, std::span(bytes).first(cut));
        EXPECT_EQ(services::encode_high_scores(read), expected) << cut;
    }
}

}  // namespace
