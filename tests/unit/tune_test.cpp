// tune_test.cpp: the tune table's layout and the player's stepping on the timer tick,
// read back from the speaker timeline the machine records.
#include <gtest/gtest.h>

#include <vector>

#include "data/tunes.h"
#include "machine/machine_time.h"
#include "pc/ports.h"
#include "services/services_state.h"
#include "services/sound.h"
#include "tests/support/test_machine.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace {

using test_support::TestMachine;

// Reads a little-endian word, low byte first, so bytes 08 00 give 8. The offset counts from the
// start of the table, and offset + 1 must still lie inside it.
uint16_t word_at(size_t offset) { return uint16_t(data::tune_table[offset] | (data::tune_table[offset + 1] << 8)); }

struct Note {
    uint16_t divisor;
    uint8_t ticks;
};
// The table opens with one offset word per tune. The offset leads to a count word, then to
// three-byte records: a divisor word and a tick byte. For tune 0 the offset is 8, so the count is
// at 8, the first divisor at 10 and its ticks at 12.
std::vector<Note> notes_of(int tune) {
    const size_t start = word_at(size_t(2 * tune));
    std::vector<Note> notes;
    for (size_t i = 0; i < word_at(start); ++i)
        notes.push_back({word_at(start + 2 + 3 * i), data::tune_table[start + 4 + 3 * i]});
    return notes;
}
// Integer division drops the fraction, so the table has to hold divisors rounded down in the same
// way for the exact comparisons to pass.
uint16_t divisor_for(unsigned hz) { return uint16_t(pc::pit_input_hz / hz); }

TEST(TuneTable, OffsetsCountsAndNotes) {
    // The reads below index the table directly, so a wrong size ends the test here.
    ASSERT_EQ(data::tune_table.size(), 571u);
    // Four offset words fill bytes 0 to 7, so the first tune starts at 8. Each later start is the
    // one before plus 2 for the count and 3 per note: 8 + 2 + 3 * 67 = 211, then 211 + 2 + 3 * 66
    // = 411, then 411 + 2 + 3 * 7 = 434.
    EXPECT_EQ(word_at(0), 8);
    EXPECT_EQ(word_at(2), 211);
    EXPECT_EQ(word_at(4), 411);
    EXPECT_EQ(word_at(6), 434);
    const size_t counts[] = {67, 66, 7, 45};
    for (int tune = 0; tune < 4; ++tune) {
        const auto notes = notes_of(tune);
        EXPECT_EQ(notes.size(), counts[tune]) << tune;
        for (const Note& note : notes) EXPECT_EQ(note.ticks, 1) << tune;
        EXPECT_EQ(notes.back().divisor, 0) << "every tune ends with a rest";
    }
    // The last tune ends exactly at the end of the table.
    EXPECT_EQ(word_at(6) + 2 + 3 * notes_of(3).size(), data::tune_table.size());

    // Spot checks by frequency; neighbouring entries such as 10 and 11, going from 262 to 272 Hz,
    // pin the place where the pitch changes, so a dropped or doubled note shows up.
    const auto solved = notes_of(int(services::Tune::solved));
    EXPECT_EQ(solved[0].divisor, divisor_for(262));
    EXPECT_EQ(solved[1].divisor, divisor_for(300));
    EXPECT_EQ(solved[10].divisor, divisor_for(262));
    EXPECT_EQ(solved[11].divisor, divisor_for(272));
    EXPECT_EQ(solved[32].divisor, divisor_for(482));
    EXPECT_EQ(solved[33].divisor, divisor_for(500));
    EXPECT_EQ(solved[34].divisor, divisor_for(490));
    EXPECT_EQ(solved[55].divisor, divisor_for(280));
    EXPECT_EQ(solved[56].divisor, divisor_for(262));
    EXPECT_EQ(solved[65].divisor, divisor_for(300));

    const auto failed = notes_of(int(services::Tune::failed));
    EXPECT_EQ(failed[0].divisor, divisor_for(1000));
    EXPECT_EQ(failed[10].divisor, divisor_for(1000));
    EXPECT_EQ(failed[11].divisor, divisor_for(980));
    EXPECT_EQ(failed[54].divisor, divisor_for(120));
    EXPECT_EQ(failed[55].divisor, divisor_for(60));
    EXPECT_EQ(failed[64].divisor, divisor_for(110));

    const auto buzz = notes_of(int(services::Tune::buzz));
    // These are raw divisors, not frequencies. The two zeros are rests, which is why the buzz has
    // seven entries but only five that sound.
    const uint16_t buzz_divisors[] = {42028, 36151, 4510, 6766, 13532, 0, 0};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(buzz[i].divisor, buzz_divisors[i]);

    const auto start = notes_of(int(services::Tune::start));
    EXPECT_EQ(start[0].divisor, divisor_for(100));
    EXPECT_EQ(start[30].divisor, divisor_for(1000));
    EXPECT_EQ(start[31].divisor, divisor_for(1100));
    EXPECT_EQ(start[43].divisor, divisor_for(1100));
}

class TunePlayer : public ::testing::Test {
protected:
    // The tick counter goes in first because the player is chained in front of it and passes each
    // tick on. The speaker record is cleared last, so that each test starts from an empty timeline
    // whatever the installation did.
    void SetUp() override {
        services::state.sound_on = 1;
        ui::install_tick_counter(ui::state.tick_counter);
        services::install_tune_player();
        m.host().speaker.clear();
    }
    // The services state is global and outlives the fixture, so sound is switched back on for the
    // tests that follow one that turned it off.
    void TearDown() override {
        services::stop_sound();
        services::state.sound_on = 1;
    }
    // The tick each speaker change fell on, counted from `from`.
    struct Change {
        uint64_t tick;
        bool sounding;
        uint16_t divisor;
    };
    // Dividing a change's time by the cycles in a tick gives its tick number since the machine
    // started; subtracting `from` makes it relative. With `from` at 100, a change during tick 101
    // is reported as 1. The subtraction is unsigned, so changes older than `from` must be cleared
    // beforehand or they wrap to huge numbers.
    std::vector<Change> changes(uint64_t from) {
        std::vector<Change> out;
        for (const auto& c : m.host().speaker)
            out.push_back({c.when / machine::cycles_per_tick - from, c.sounding, c.divisor});
        return out;
    }
    uint64_t now_tick() { return m.pc().ticks_delivered(); }

    TestMachine m;
};

TEST_F(TunePlayer, BuzzStepsOneNotePerTickThenFallsSilent) {
    const uint64_t start = now_tick();
    services::play_tune(services::Tune::buzz);
    EXPECT_TRUE(m.host().speaker.empty()) << "the first note waits for the next tick";
    // Far longer than the seven notes, so a tune that repeated or ran on would add changes and
    // break the count of six.
    ui::wait_ticks(30);
    const auto seen = changes(start);
    ASSERT_EQ(seen.size(), 6u);
    const uint16_t divisors[] = {42028, 36151, 4510, 6766, 13532};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(seen[i].tick, i + 1);
        EXPECT_TRUE(seen[i].sounding);
        EXPECT_EQ(seen[i].divisor, divisors[i]);
    }
    // The first rest silences the speaker on the sixth tick; the second keeps it so.
    EXPECT_EQ(seen[5].tick, 6u);
    EXPECT_FALSE(seen[5].sounding);
}

TEST_F(TunePlayer, EveryTuneLastsItsNoteCount) {
    const size_t counts[] = {67, 66, 7, 45};
    for (int tune = 0; tune < 4; ++tune) {
        // Drops the previous tune's changes, which would otherwise come before the new start tick.
        // That tune has already ended, since each wait runs ten ticks past the last note.
        m.host().speaker.clear();
        const uint64_t start = now_tick();
        services::play_tune(services::Tune(tune));
        ui::wait_ticks(int(counts[tune]) + 10);
        const auto seen = changes(start);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front().tick, 1u);
        EXPECT_FALSE(seen.back().sounding);
        // Two rests end the buzz; the others end with their single closing rest.
        EXPECT_EQ(seen.back().tick, services::Tune(tune) == services::Tune::buzz ? 6u : counts[tune]) << tune;
    }
}

TEST_F(TunePlayer, ANewTuneReplacesTheOldAndStopSoundSilencesAtOnce) {
    services::play_tune(services::Tune::solved);
    ui::wait_ticks(3);
    const uint64_t start = now_tick();
    // The three ticks of the old tune are forgotten here, so the first entry seen afterwards is
    // the cut-off itself and the last is the new tune's opening note.
    m.host().speaker.clear();
    services::play_tune(services::Tune::start);
    ui::wait_ticks(1);
    auto seen = changes(start);
    ASSERT_FALSE(seen.empty());
    EXPECT_FALSE(seen.front().sounding) << "the old tune is cut off";
    EXPECT_EQ(seen.back().divisor, uint16_t(pc::pit_input_hz / 100));
    EXPECT_TRUE(seen.back().sounding);

    services::stop_sound();
    // No tick passes between the call and this check, so the silence must come from stop_sound
    // itself and not from the player's next step.
    ASSERT_FALSE(m.host().speaker.back().sounding);
    const size_t after_stop = m.host().speaker.size();
    // The stopped tune has 45 notes, so 50 ticks would be enough for all the rest of it to be
    // heard if the player still held it.
    ui::wait_ticks(50);
    EXPECT_EQ(m.host().speaker.size(), after_stop) << "a stopped player stays idle";
}

TEST_F(TunePlayer, SoundOffSilencesTunesButNotTones) {
    services::state.sound_on = 0;
    for (int tune = 0; tune < 4; ++tune) services::play_tune(services::Tune(tune));
    // Longer than the longest tune of 67 notes, so a tune that was merely delayed or muted at
    // first would still be caught.
    ui::wait_ticks(80);
    EXPECT_TRUE(m.host().speaker.empty());
    services::start_tone(4554);
    // The tone is recorded without waiting for a tick, and the sound setting, still off, does not
    // hold it back.
    ASSERT_EQ(m.host().speaker.size(), 1u);
    EXPECT_TRUE(m.host().speaker.back().sounding);
    EXPECT_EQ(m.host().speaker.back().divisor, 4554);
    ui::wait_ticks(5);
    EXPECT_TRUE(m.host().speaker.back().sounding) << "a tone sounds until stop_sound";
    services::stop_sound();
    EXPECT_FALSE(m.host().speaker.back().sounding);
}

TEST_F(TunePlayer, InstallingTwiceDoesNotChainToItself) {
    // SetUp has installed the player once already. If this second call saved the player as its own
    // predecessor, a tick would go round in it and never reach the counter.
    services::install_tune_player();
    const uint16_t before = ui::state.tick_counter;
    services::play_tune(services::Tune::buzz);
    ui::wait_ticks(3);
    // The cast keeps the difference right when the counter wraps: from 65534 to 1 is still 3.
    EXPECT_EQ(uint16_t(ui::state.tick_counter - before), 3) << "the tick counter behind the player still counts once a tick";
}

}  // namespace
