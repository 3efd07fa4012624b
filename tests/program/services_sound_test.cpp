// services_sound_test.cpp: a tune as the player hears it, recorded by the headless
// host: Tune::start after a new Leapstone game, note by note on the timer tick, and
// nothing at all with the sound switched off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pc/ports.h"
#include "tests/support/program_run.h"

namespace {

using test_support::ProgramRun;

constexpr double samples_per_tick = 44100.0 * 65536.0 / pc::pit_input_hz;

std::vector<int16_t> wav_samples(const std::vector<uint8_t>& wav) {
    std::vector<int16_t> samples;
    for (size_t i = 44; i + 1 < wav.size(); i += 2) samples.push_back(int16_t(wav[i] | wav[i + 1] << 8));
    return samples;
}

// The pitch of a stretch of square wave, from its sign changes.
double pitch_hz(const std::vector<int16_t>& samples, size_t first, size_t count) {
    int changes = 0;
    for (size_t i = first + 1; i < first + count && i < samples.size(); ++i)
        changes += (samples[i] > 0) != (samples[i - 1] > 0);
    return changes / 2.0 / (double(count) / 44100.0);
}

const std::string to_leapstone = "key l\nkey l\nidle\nkey p\nkey p\nidle\n";
const std::string new_game_recorded = "audio tune.wav\nkey n\nidle\nwait 80\nidle\naudio rest.wav\n";

TEST(ServicesSound, TheStartTuneNoteByNote) {
    ProgramRun run("sound-start");
    ASSERT_EQ(run.run(to_leapstone + new_game_recorded), 0) << run.errors();
    const auto samples = wav_samples(run.read_file("tune.wav"));
    ASSERT_FALSE(samples.empty());
    size_t first = 0, last = 0;
    bool any = false;
    for (size_t i = 0; i < samples.size(); ++i)
        if (samples[i] != 0) {
            if (!any) first = i;
            last = i;
            any = true;
        }
    ASSERT_TRUE(any) << "the tune was heard";
    // 44 sounding notes of one tick, then the closing rest.
    const double ticks = double(last - first + 1) / samples_per_tick;
    EXPECT_NEAR(ticks, 44.0, 0.6);
    const struct {
        int note;
        double hz;
    } notes[] = {{0, 100}, {1, 130}, {15, 550}, {30, 1000}, {31, 1100}, {32, 1000}, {43, 1100}};
    for (const auto& n : notes) {
        // The middle of the note's tick, away from its edges.
        const size_t at = first + size_t((n.note + 0.2) * samples_per_tick);
        EXPECT_NEAR(pitch_hz(samples, at, size_t(0.6 * samples_per_tick)), n.hz, n.hz * 0.06 + 4) << "note " << n.note;
    }
}

TEST(ServicesSound, SoundOffMeansNoTunes) {
    ProgramRun run("sound-off");
    ASSERT_EQ(run.run("key t\nkey t\nidle\n" + to_leapstone + new_game_recorded), 0) << run.errors();
    const auto samples = wav_samples(run.read_file("tune.wav"));
    ASSERT_GT(samples.size(), size_t(60 * samples_per_tick));
    for (int16_t s : samples) ASSERT_EQ(s, 0);
}

}  // namespace
