// echoette_turn_test.cpp: the computer's turns on a test machine: which buttons light,
// which tones sound and for how many ticks, in each clue mode.
#include <gtest/gtest.h>

#include <vector>

#include "games/echoette/echoette_play.h"
#include "games/echoette/echoette_state.h"
#include "machine/machine_time.h"
#include "services/random.h"
#include "tests/support/test_machine.h"
#include "ui/screen.h"

namespace {

using namespace echoette;

// Runs a computer turn on a fresh test machine and turns what the player would see and hear into
// spans measured in clock ticks. Lights are sampled from the text screen each time the machine
// sleeps, while tones are read from the speaker's change log once the turn is over. The tests
// compare these spans with the global game state, which play() resets and which outlives the
// machine, so state must be read before the next play().
struct Span {
    uint64_t start_tick = 0;
    uint64_t ticks = 0;
    int button = -1;     // lit button (0-based)
    uint16_t divisor = 0;  // tone
};

struct TurnRecord {
    std::vector<Span> lights;
    std::vector<Span> tones;
    uint16_t time_limit_after = 0;
};

// Which of the first `count` buttons show their lit colour, -1 for none.
int lit_button(int count) {
    for (int b = 0; b < count; ++b) {
        const ButtonInfo& info = button_table[size_t(b)];
        // The attribute sits in the high byte of a screen cell and the character in the low byte.
        // One cell inside the button stands for the whole button.
        if ((ui::read_cell(info.column + 2, info.row + 1) >> 8) == info.lit_attribute) return b;
    }
    return -1;
}

TurnRecord play(ClueMode mode, bool extend, uint16_t time_limit, const std::vector<uint16_t>& sequence) {
    test_support::TestMachine m;
    state = EchoetteState{};
    state.clue_mode = mode;
    state.game.start(90);
    for (uint16_t b : sequence) state.game.extend(b);
    // Set after start(), which puts its own argument, 90, into the limit.
    state.game.time_limit = time_limit;
    // A fixed seed makes the button drawn by an extending turn the same on each run.
    services::seed_random(1234);

    TurnRecord record;
    int lit = -1;
    m.host().on_sleep = [&](machine::SleepReason) {
        const int now_lit = lit_button(state.button_count());
        const uint64_t tick = m.pc().ticks_delivered();
        if (now_lit == lit) return;
        // A direct change from one button to another closes the old span and opens the new one in
        // the same pass. The same button lit twice counts as two spans only if a sleep falls in
        // the dark gap between them.
        if (lit >= 0) record.lights.back().ticks = tick - record.lights.back().start_tick;
        if (now_lit >= 0) record.lights.push_back({tick, 0, now_lit, 0});
        lit = now_lit;
    };
    play_turn(extend);
    record.time_limit_after = state.game.time_limit;

    const auto& changes = m.host().speaker;
    for (size_t i = 0; i < changes.size(); ++i) {
        if (!changes[i].sounding) continue;
        const uint64_t start = changes[i].when;
        const uint16_t divisor = changes[i].divisor;
        uint64_t end = start;
        // A tone lasts until the next silent change. Moving i there skips changes of pitch in
        // between, so one unbroken sound is one span with its first divisor; a sound never
        // silenced gets length zero.
        for (size_t k = i + 1; k < changes.size(); ++k)
            if (!changes[k].sounding) {
                end = changes[k].when;
                i = k;
                break;
            }
        // Speaker changes are stamped in machine cycles, so both values are divided down to whole
        // ticks, dropping any remainder.
        record.tones.push_back({start / machine::cycles_per_tick, (end - start) / machine::cycles_per_tick, -1, divisor});
    }
    return record;
}

TEST(EchoetteTurn, ANewTurnAddsOneButtonShownAndSoundedForEighteenTicks) {
    const TurnRecord r = play(ClueMode::both, true, 90, {});
    ASSERT_EQ(r.lights.size(), 1u);
    ASSERT_EQ(r.tones.size(), 1u);
    EXPECT_EQ(r.lights[0].ticks, 18u);
    EXPECT_EQ(r.tones[0].ticks, 18u);
    // The drawn button is not written into the test: light, tone and stored sequence only have to
    // agree with each other.
    EXPECT_EQ(r.tones[0].divisor, button_divisor(r.lights[0].button));
    EXPECT_EQ(state.game.sequence_length, 1);
    EXPECT_EQ(state.game.sequence[0], r.lights[0].button);
    EXPECT_EQ(r.time_limit_after, 86);
    EXPECT_EQ(state.game.entered_count, 0);
    EXPECT_EQ(state.game.all_correct, 1);
}

TEST(EchoetteTurn, NewTurnsKeepTheirPaceWhateverTheLimit) {
    const TurnRecord r = play(ClueMode::both, true, 36, {3, 1});
    ASSERT_EQ(r.tones.size(), 3u);
    for (const Span& tone : r.tones) EXPECT_EQ(tone.ticks, 18u);
    EXPECT_EQ(r.time_limit_after, 54);  // 32 would be below option 0's floor
}

TEST(EchoetteTurn, AReplayTakesItsPaceFromTheLimit) {
    struct Case {
        uint16_t limit;
        // These steps fit an eighth of the limit held within 6 to 18: 86 / 8 = 10, 36 / 8 = 4
        // raised to 6, 200 / 8 = 25 cut to 18.
        uint64_t step;
    } cases[] = {{86, 10}, {36, 6}, {200, 18}};
    for (const auto& c : cases) {
        // Button 3 comes twice in a row to show that a repeat is heard as two tones.
        const TurnRecord r = play(ClueMode::both, false, c.limit, {0, 3, 3, 2});
        ASSERT_EQ(r.tones.size(), 4u) << c.limit;
        const uint16_t expected_divisors[] = {4554, 3043, 3043, 6087};
        for (size_t i = 0; i < r.tones.size(); ++i) {
            EXPECT_EQ(r.tones[i].ticks, c.step) << "limit " << c.limit << " tone " << i;
            EXPECT_EQ(r.tones[i].divisor, expected_divisors[i]);
            // Two silent ticks between buttons.
            if (i > 0) {
                EXPECT_EQ(r.tones[i].start_tick, r.tones[i - 1].start_tick + c.step + 2);
            }
        }
        EXPECT_EQ(state.game.sequence_length, 4);  // nothing added
    }
}

TEST(EchoetteTurn, AudioOnlyNeverLightsAndVisualOnlyNeverSounds) {
    const TurnRecord audio = play(ClueMode::audio, false, 86, {0, 1, 2, 3});
    EXPECT_TRUE(audio.lights.empty());
    EXPECT_EQ(audio.tones.size(), 4u);

    const TurnRecord visual = play(ClueMode::visual, false, 86, {0, 1, 2, 3});
    EXPECT_TRUE(visual.tones.empty());
    ASSERT_EQ(visual.lights.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(visual.lights[size_t(i)].button, i);
        EXPECT_EQ(visual.lights[size_t(i)].ticks, 10u);
    }
}

TEST(EchoetteTurn, NewButtonsComeFromTheButtonsInPlay) {
    test_support::TestMachine m;
    state = EchoetteState{};
    state.clue_mode = ClueMode::visual;
    for (uint16_t index = 0; index < 4; ++index) {
        state.button_count_index = index;
        state.game.start(90);
        services::seed_random(uint16_t(77 + index));
        for (int turn = 0; turn < 12; ++turn) {
            play_turn(true);
            // Sequence entries count from 0, so each must stay below the number of buttons in
            // play.
            ASSERT_LT(state.game.sequence[size_t(turn)], button_count_for_index(index));
        }
        EXPECT_EQ(state.game.sequence_length, 12);
    }
}

}  // namespace
