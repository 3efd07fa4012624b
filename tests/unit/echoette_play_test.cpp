// echoette_play_test.cpp: the Echoette play screen on a test machine, with a player
// who watches every tick: how a game ends and what the screen says about it.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "games/echoette/echoette_play.h"
#include "games/echoette/echoette_state.h"
#include "machine/keymap.h"
#include "services/sound.h"
#include "tests/support/test_machine.h"
#include "ui/screen.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace {

using namespace echoette;

std::string screen_text(int column, int row, int length) {
    std::string s;
    for (int i = 0; i < length; ++i) s += char(ui::read_cell(column + i, row) & 0xFF);
    return s;
}

int lit_button() {
    for (int b = 0; b < 4; ++b) {
        const ButtonInfo& info = button_table[size_t(b)];
        if ((ui::read_cell(info.column + 2, info.row + 1) >> 8) == info.lit_attribute) return b;
    }
    return -1;
}

enum class Answer { wrong_at_once, wrong_after_the_light, none };

struct Outcome {
    bool tripped = false;  // "You tripped up..." seen
    bool too_slow = false;  // "You took too much time..." seen
    uint64_t ticks_until_message = 0;  // from the end of the first turn
};

// A new game, then the player's answer to the first turn, then Q once the game is over.
Outcome play_first_turn(Answer answer) {
    test_support::TestMachine m;
    ui::install_tick_counter(ui::state.tick_counter);
    services::install_tune_player();
    state = EchoetteState{};
    Outcome outcome;
    int asked = -1;
    bool turn_over = false;
    uint64_t turn_end_tick = 0;
    std::deque<std::string> keys{"e"};
    int input_waits = 0;
    m.host().on_sleep = [&](machine::SleepReason reason) {
        const uint64_t tick = m.pc().ticks_delivered();
        if (screen_text(32, 12, 17) == "You tripped up..." && !outcome.tripped) {
            outcome.tripped = true;
            outcome.ticks_until_message = tick - turn_end_tick;
        }
        if (screen_text(27, 12, 25) == "You took too much time..." && !outcome.too_slow) {
            outcome.too_slow = true;
            outcome.ticks_until_message = tick - turn_end_tick;
        }
        if (reason == machine::SleepReason::waiting_for_clock) {
            if (!turn_over && lit_button() >= 0) asked = lit_button();
            return;
        }
        ++input_waits;
        if (asked >= 0 && !turn_over) {
            turn_over = true;
            turn_end_tick = tick;
            const std::string wrong(1, "HUJN"[(asked + 1) % 4]);
            if (answer == Answer::wrong_at_once) keys.push_back(wrong);
            if (answer == Answer::wrong_after_the_light) keys.insert(keys.end(), {std::string(1, "HUJN"[asked]), wrong});
        }
        if ((outcome.tripped || outcome.too_slow || input_waits > 5000) && keys.empty()) keys.push_back("q");
        if (!keys.empty()) {
            m.host().input.push_back(*machine::parse_key(keys.front()));
            keys.pop_front();
        }
    };
    run_play_screen();
    return outcome;
}

TEST(EchoettePlay, AWrongButtonTripsThePlayerUpAtOnce) {
    const Outcome o = play_first_turn(Answer::wrong_at_once);
    EXPECT_TRUE(o.tripped);
    EXPECT_FALSE(o.too_slow);
    EXPECT_LE(o.ticks_until_message, 1u);  // even while the wrong button is still lit
    EXPECT_EQ(state.game.in_progress, 0);
    EXPECT_EQ(state.game.sequence_length, 1);
}

TEST(EchoettePlay, AWrongSecondPressAlsoEndsTheGame) {
    // The right button, then another one right after it: a press behind the sequence
    // is compared with the empty slot behind it.
    const Outcome o = play_first_turn(Answer::wrong_after_the_light);
    EXPECT_TRUE(o.tripped);
    EXPECT_EQ(state.game.in_progress, 0);
}

TEST(EchoettePlay, WaitingLongerThanTheLimitEndsTheGame) {
    const Outcome o = play_first_turn(Answer::none);
    EXPECT_TRUE(o.too_slow);
    EXPECT_FALSE(o.tripped);
    // The first turn's limit is 86 ticks: the game ends once more have passed (the
    // message is seen at the machine's next sleep).
    EXPECT_GE(o.ticks_until_message, 87u);
    EXPECT_LE(o.ticks_until_message, 88u);
    EXPECT_EQ(state.game.in_progress, 0);
}

}  // namespace
