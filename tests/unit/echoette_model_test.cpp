// echoette_model_test.cpp: the Echoette button table, limits and the entries of a turn.
#include <gtest/gtest.h>

#include "games/echoette/echoette_model.h"

namespace {

using namespace echoette;

TEST(EchoetteModel, ButtonTonesAreThePitDivisorsOfTheirFrequencies) {
    const uint16_t divisors[max_buttons] = {4554, 3615, 6087, 3043, 4058, 5423, 2711, 4830, 2281, 6818};
    for (int b = 0; b < max_buttons; ++b) EXPECT_EQ(button_divisor(b), divisors[b]) << "button " << b + 1;
}

TEST(EchoetteModel, KeysAndCellsFindOnlyTheButtonsInPlay) {
    EXPECT_EQ(key_to_button('H', 4), 1);
    EXPECT_EQ(key_to_button('N', 4), 4);
    EXPECT_EQ(key_to_button('I', 4), 0);  // button 5 is not in a four-button game
    EXPECT_EQ(key_to_button('I', 6), 5);
    EXPECT_EQ(key_to_button('G', 4), 0);
    EXPECT_EQ(key_to_button('K', 10), 10);
    EXPECT_EQ(key_to_button('h', 10), 0);  // callers fold to upper case
    // Button 1 covers columns 32..36, rows 14..16.
    EXPECT_EQ(mouse_to_button(32, 14, 4), 1);
    EXPECT_EQ(mouse_to_button(36, 16, 4), 1);
    EXPECT_EQ(mouse_to_button(37, 16, 4), 0);
    EXPECT_EQ(mouse_to_button(31, 14, 4), 0);
    EXPECT_EQ(mouse_to_button(32, 17, 4), 0);
    EXPECT_EQ(mouse_to_button(52, 14, 4), 0);   // button 10's cell
    EXPECT_EQ(mouse_to_button(56, 16, 10), 10);
}

TEST(EchoetteModel, ReplayPaceFollowsTheLimit) {
    struct Case {
        uint16_t limit, step;
    } cases[] = {{86, 10}, {36, 6}, {54, 6}, {48, 6}, {56, 7}, {144, 18}, {200, 18}, {0, 6}, {0x8000, 6}};
    for (const auto& c : cases) EXPECT_EQ(replay_step_ticks(c.limit), c.step) << c.limit;
    EXPECT_EQ(new_turn_step_ticks, 18);
}

TEST(EchoetteModel, LimitFallsFourTicksPerTurnToTheFloor) {
    struct Case {
        int option, ninth_turn_limit;
    } cases[] = {{0, 54}, {1, 36}, {2, 18}};
    for (const auto& c : cases) {
        const IntervalOption& option = interval_table[size_t(c.option)];
        uint16_t limit = option.starting_ticks;
        for (int turn = 1; turn <= 9; ++turn) {
            limit = lowered_time_limit(limit, option.lowest_ticks);
            if (turn == 1) {
                EXPECT_EQ(limit, option.starting_ticks - 4);
            }
        }
        EXPECT_EQ(limit, c.ninth_turn_limit) << "option " << c.option;
        EXPECT_EQ(lowered_time_limit(limit, option.lowest_ticks), limit);
    }
    // Option 0 is one turn short of its floor at the eighth turn: 90 - 32 = 58.
    uint16_t limit = 90;
    for (int turn = 1; turn <= 8; ++turn) limit = lowered_time_limit(limit, 54);
    EXPECT_EQ(limit, 58);
}

TEST(EchoetteModel, EntriesAreComparedWithTheSequence) {
    EchoetteGame game;
    game.start(90);
    game.extend(2);
    game.extend(0);
    game.begin_turn();
    game.record_entry(3);
    EXPECT_EQ(game.all_correct, 1);
    game.record_entry(1);
    EXPECT_EQ(game.all_correct, 1);
    EXPECT_EQ(game.entered_count, 2);
    // A press behind the sequence is compared with the empty slot, which holds button 1.
    game.record_entry(1);
    EXPECT_EQ(game.all_correct, 1);
    game.record_entry(2);
    EXPECT_EQ(game.all_correct, 0);
    // A wrong entry stays wrong whatever follows.
    game.begin_turn();
    game.entered_count = 0;
    game.record_entry(4);
    game.record_entry(1);
    EXPECT_EQ(game.all_correct, 0);
}

TEST(EchoetteModel, TheSequenceStopsGrowingAtNinetyNine) {
    EchoetteGame game;
    game.start(90);
    for (int i = 0; i < 99; ++i) game.extend(uint16_t(i % 4));
    EXPECT_EQ(game.sequence_length, 99);
    game.extend(3);
    game.extend(2);  // the spare slot takes the draw; the sequence played stays the same
    EXPECT_EQ(game.sequence_length, 99);
    EXPECT_EQ(game.sequence[99], 2);
    EXPECT_EQ(game.sequence[98], 98 % 4);
}

TEST(EchoetteModel, PressesBeyondTheRoomForEntriesCountAsWrong) {
    EchoetteGame game;
    game.start(90);
    game.begin_turn();
    game.entered_count = 0;
    for (int i = 0; i < sequence_slots; ++i) game.record_entry(1);  // the cleared sequence is all button 1
    EXPECT_EQ(game.entered_count, 100);
    EXPECT_EQ(game.all_correct, 1);
    const auto sequence_before = game.sequence;
    game.record_entry(1);
    EXPECT_EQ(game.entered_count, 100);  // nothing written past the room
    EXPECT_EQ(game.all_correct, 0);
    EXPECT_EQ(game.sequence, sequence_before);
}

TEST(EchoetteModel, ANewGameStartsEmpty) {
    EchoetteGame game;
    game.start(90);
    for (int i = 0; i < 5; ++i) game.extend(3);
    game.record_entry(2);
    game.start(36);
    EXPECT_EQ(game.sequence_length, 0);
    EXPECT_EQ(game.entered_count, 0);
    EXPECT_EQ(game.in_progress, 1);
    EXPECT_EQ(game.time_limit, 36);
    for (uint16_t slot : game.sequence) EXPECT_EQ(slot, 0);
    for (uint16_t slot : game.entries) EXPECT_EQ(slot, 0);
}

}  // namespace
