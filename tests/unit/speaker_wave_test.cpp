// speaker_wave_test.cpp: the speaker's one sound model, as both hosts play it: pitch,
// ramps, phase across changes, a recording that begins in mid-note.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "machine/speaker_wave.h"

namespace {

using machine::pit_hz;
constexpr uint32_t rate_hz = 48000;

machine::MachineTime at_sample(uint64_t sample) { return sample * pit_hz / rate_hz; }

std::vector<int16_t> play(machine::SpeakerWave& wave, size_t count) {
    std::vector<int16_t> samples(count);
    wave.render(0, samples.data(), samples.size());
    return samples;
}

// Rising zero crossings between two sample positions.
std::vector<size_t> rising_crossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    std::vector<size_t> out;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) out.push_back(i);
    return out;
}

double measured_hz(const std::vector<int16_t>& s, size_t from, size_t to) {
    const auto ups = rising_crossings(s, from, to);
    if (ups.size() < 3) return 0.0;
    return double(ups.size() - 1) * rate_hz / double(ups.back() - ups.front());
}

TEST(SpeakerWave, PitchIsThePitClockOverTheDivisor) {
    for (const uint16_t divisor : {uint16_t(2712), uint16_t(1193), uint16_t(9121)}) {
        machine::SpeakerWave wave(rate_hz);
        wave.add({0, true, divisor});
        const auto s = play(wave, rate_hz * 2);
        const double exact = double(pit_hz) / divisor;
        EXPECT_NEAR(measured_hz(s, 0, s.size()), exact, exact * 0.0005) << divisor;
    }
}

TEST(SpeakerWave, StartsAndStopsRampOverAboutAMillisecond) {
    machine::SpeakerWave wave(rate_hz);
    wave.add({0, true, 2712});
    wave.add({at_sample(4800), false, 2712});
    const auto s = play(wave, 9600);
    EXPECT_LT(std::abs(s[0]), 400);       // no step at the start
    EXPECT_GT(std::abs(s[100]), 7000);    // full level after the ramp
    EXPECT_GT(std::abs(s[4790]), 7000);   // still sounding before the stop
    EXPECT_LT(std::abs(s[4800 + 45]), 800);  // down to nearly nothing within 1 ms
    EXPECT_EQ(s[4800 + 60], 0);
    EXPECT_TRUE(wave.quiet());
}

TEST(SpeakerWave, PitchChangeKeepsThePhaseRunning) {
    machine::SpeakerWave wave(rate_hz);
    wave.add({0, true, 2712});
    wave.add({at_sample(2430), true, 1193});  // in mid-period
    const auto s = play(wave, 4800);
    // Every sample away from an edge has the sign of one wave whose phase runs on
    // through the change at the new speed: no restart, no extra edge, no gap.
    const double before = pit_hz / 2712.0 / rate_hz, after = pit_hz / 1193.0 / rate_hz;
    for (size_t i = 100; i < s.size(); ++i) {
        const double turns = i < 2430 ? double(i) * before : 2430 * before + double(i - 2430) * after;
        const double phase = turns - std::floor(turns);
        const double step = i < 2430 ? before : after;
        if (std::abs(phase - 0.5) < 2 * step || phase < 2 * step || phase > 1 - 2 * step) continue;  // an edge
        ASSERT_EQ(s[i] > 0, phase < 0.5) << "sample " << i;
        ASSERT_GT(std::abs(s[i]), 7000) << "sample " << i;
    }
    EXPECT_NEAR(measured_hz(s, 0, 2430), pit_hz / 2712.0, 2.0);
    EXPECT_NEAR(measured_hz(s, 2430, 4800), pit_hz / 1193.0, 5.0);
}

TEST(SpeakerWave, TonesAboveHalfTheSampleRateAreSilent) {
    machine::SpeakerWave wave(rate_hz);
    wave.add({0, true, 20});  // 59.7 kHz
    const auto s = play(wave, 480);
    for (const int16_t v : s) ASSERT_EQ(v, 0);
}

// The headless host renders a recording in one piece, the window in sound-card
// buffers; a recording that begins in mid-note starts at full level, no ramp.
TEST(SpeakerWave, ARecordingIsTheSoundCardsStreamSampleForSample) {
    const machine::SpeakerChange at_start{0, true, 2712};
    const std::vector<machine::SpeakerChange> changes = {
        {at_sample(700), true, 1193}, {at_sample(1500), false, 1193}, {at_sample(2100), true, 9121}};
    const auto whole = machine::render_speaker(at_start, changes, 0, at_sample(4096), rate_hz);
    ASSERT_GT(whole.size(), 4000u);
    EXPECT_GT(std::abs(whole[1]), 7000);

    machine::SpeakerWave wave(rate_hz, at_start);
    for (const auto& change : changes) wave.add(change);
    std::vector<int16_t> streamed(whole.size());
    for (size_t at = 0; at < streamed.size(); at += 512)
        wave.render(at_sample(at), &streamed[at], std::min<size_t>(512, streamed.size() - at));
    EXPECT_EQ(streamed, whole);
}

}  // namespace
