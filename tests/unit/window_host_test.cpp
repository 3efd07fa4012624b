// window_host_test.cpp: the window host's SDL-free parts: the speaker's square wave
// (pitch, ramps, phase across changes) and WindowHost's queues and frame hand-over.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "hosts/window/machine_host.h"
#include "hosts/window/square_wave.h"

namespace {

using machine::pit_hz;
constexpr uint32_t rate_hz = 48000;

machine::MachineTime at_sample(uint64_t sample) { return sample * pit_hz / rate_hz; }

std::vector<int16_t> play(window::SquareWave& wave, size_t count) {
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

TEST(SquareWave, PitchIsThePitClockOverTheDivisor) {
    for (const uint16_t divisor : {uint16_t(2712), uint16_t(1193), uint16_t(9121)}) {
        window::SquareWave wave(rate_hz);
        wave.add({0, true, divisor});
        const auto s = play(wave, rate_hz * 2);
        const double exact = double(pit_hz) / divisor;
        EXPECT_NEAR(measured_hz(s, 0, s.size()), exact, exact * 0.0005) << divisor;
    }
}

TEST(SquareWave, StartsAndStopsRampOverAboutAMillisecond) {
    window::SquareWave wave(rate_hz);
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

TEST(SquareWave, PitchChangeKeepsThePhaseRunning) {
    window::SquareWave wave(rate_hz);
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

TEST(SquareWave, TonesAboveHalfTheSampleRateAreSilent) {
    window::SquareWave wave(rate_hz);
    wave.add({0, true, 20});  // 59.7 kHz
    const auto s = play(wave, 480);
    for (const int16_t v : s) ASSERT_EQ(v, 0);
}

TEST(WindowHost, InputIsCollectedOnceAndAWaitingSleepReturns) {
    window::WindowHost host([] {}, {});
    host.push_input(machine::KeyStroke{0x1C0D, 0});
    host.push_input(machine::Buttons{1});
    // Input is waiting: the sleep must not wait for the far-away tick.
    host.sleep(machine::SleepReason::waiting_for_input, host.now(), host.now() + pit_hz * 3600);
    std::vector<machine::InputEvent> events;
    host.collect_input(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<machine::KeyStroke>(events[0]).code, 0x1C0D);
    events.clear();
    host.collect_input(events);
    EXPECT_TRUE(events.empty());
}

TEST(WindowHost, StoppedProgramIsEndedAtItsNextWait) {
    window::WindowHost host([] {}, {});
    host.stop_program();
    EXPECT_THROW(host.sleep(machine::SleepReason::waiting_for_clock, host.now(), host.now() + pit_hz * 3600), machine::HostStop);
}

TEST(WindowHost, FramesAreHandedOverOnceAndAHiddenPointerIsHeldBriefly) {
    int wakes = 0;
    window::WindowHost host([&wakes] { ++wakes; }, {});
    auto video = std::make_unique<machine::VideoState>();
    video->cursor_start = 0x20;
    machine::DisplaySnapshot snapshot{video.get(), {true, 80, 40, 640, 200}, 1};
    host.present(snapshot);
    host.present(snapshot);  // not collected yet: one wake-up is enough
    EXPECT_EQ(wakes, 1);
    window::ShownFrame shown;
    ASSERT_TRUE(host.take_frame(shown));
    EXPECT_EQ(shown.plain.width, 640);
    EXPECT_TRUE(shown.with_pointer.pixels.empty());
    EXPECT_FALSE(host.take_frame(shown));

    // The driver hides the pointer: the window gets the picture without it and, for a
    // moment, the same picture with the pointer where it last was.
    snapshot.pointer.visible = false;
    snapshot.version = 2;
    host.present(snapshot);
    EXPECT_EQ(wakes, 2);
    ASSERT_TRUE(host.take_frame(shown));
    ASSERT_FALSE(shown.with_pointer.pixels.empty());
    const size_t in_pointer_cell = size_t(5 * 16 + 8) * 640 + size_t(10 * 8 + 3);
    EXPECT_NE(shown.with_pointer.pixels[in_pointer_cell], shown.plain.pixels[in_pointer_cell]);
    EXPECT_GT(shown.pointer_held_until, window::WindowHost::Clock::now() - std::chrono::seconds(1));
}

}  // namespace
