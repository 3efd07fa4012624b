// window_pause_test.cpp: the window host's pause and sound recording: while paused the
// program's wait does not end and its clock leaves the paused time out; a recording
// holds what the speaker played after it began.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <set>
#include <thread>

#include "hosts/window/window_host.h"
#include "machine/display/frame.h"

namespace {

using machine::pit_hz;
using Clock = window::WindowHost::Clock;

TEST(WindowPause, APausedProgramWaitsAndItsClockLeavesThePauseOut) {
    window::WindowHost host([] {}, {});
    host.set_paused(true);
    const auto real_start = Clock::now();
    const machine::MachineTime start = host.now();
    // A wait for the next tick, a millisecond away, lasts the whole pause.
    auto program = std::async(std::launch::async, [&] {
        host.sleep(machine::SleepReason::waiting_for_clock, start + pit_hz / 1000, start + pit_hz / 1000);
    });
    EXPECT_EQ(program.wait_for(std::chrono::seconds(1)), std::future_status::timeout);
    host.set_paused(false);
    program.get();
    const double real_seconds = std::chrono::duration<double>(Clock::now() - real_start).count();
    const double machine_seconds = double(host.now() - start) / pit_hz;
    // Of the second and more that passed, at most the moments around the pause count.
    EXPECT_LT(machine_seconds, real_seconds - 0.5) << real_seconds;
    // A stop ends a paused program too.
    host.set_paused(true);
    host.stop_program();
    EXPECT_THROW(host.sleep(machine::SleepReason::waiting_for_clock, host.now(), host.now() + pit_hz), machine::HostStop);
}

TEST(WindowPause, ARecordingHoldsTheSpeakerFromItsStart) {
    window::WindowHost host([] {}, {});
    EXPECT_FALSE(host.stop_recording(44100));  // none running
    const machine::MachineTime t = host.now();
    host.speaker_changed(t, true, 1193);  // a 1 kHz note already playing
    host.start_recording();
    EXPECT_TRUE(host.recording());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto samples = host.stop_recording(44100);
    ASSERT_TRUE(samples);
    EXPECT_FALSE(host.recording());
    ASSERT_GE(samples->size(), 44100u * 50 / 1000);
    int16_t loudest = 0;
    for (int16_t s : *samples) loudest = std::max<int16_t>(loudest, s);
    EXPECT_GE(loudest, 4000) << "the note playing when the recording began is in it";
}

}  // namespace

namespace {

// The monochrome monitor in amber: what is lit glows amber at its level, the dark stays
// black; a colour screen keeps its colours.
TEST(WindowPhosphor, AMonochromeScreenGlowsInThePhosphorsColour) {
    window::WindowHost host([] {}, {});
    host.set_phosphor(0xFFB000);
    auto video = std::make_unique<machine::VideoState>();
    video->bios_mode = 7;
    for (int cell = 0; cell < 80 * 25; ++cell) {
        video->memory[0x10000 + cell * 2] = 0xDB;  // full blocks
        video->memory[0x10000 + cell * 2 + 1] = cell == 0 ? 0x0F : 0x07;  // one bright, the rest normal
    }
    machine::DisplaySnapshot snapshot{video.get(), {}, 1};
    host.present(snapshot);
    machine::Frame frame;
    window::FrameUpdate update;
    ASSERT_TRUE(host.take_update(frame, update));
    const machine::Frame plain = machine::render_display(*video);
    ASSERT_EQ(frame.width, plain.width);
    std::set<uint32_t> colours(frame.pixels.begin(), frame.pixels.end());
    EXPECT_EQ(colours, (std::set<uint32_t>{0xFFB000, 0xAA7500})) << "bright and normal amber";
    // A second picture before the window looks is not tinted twice.
    video->memory[0x10000 + 2 * 160] = ' ';
    host.present(snapshot);
    host.present(snapshot);
    ASSERT_TRUE(host.take_update(frame, update));
    EXPECT_EQ(frame.pixels[0], 0xFFB000u);
    EXPECT_EQ(frame.pixels[size_t(2 * 16) * size_t(frame.width) + 4], 0x000000u);  // the blank cell
    EXPECT_EQ(frame.pixels[size_t(3 * 16) * size_t(frame.width) + 4], 0xAA7500u);

    window::WindowHost colour([] {}, {});
    colour.set_phosphor(0xFFB000);
    video->bios_mode = 3;
    colour.present(snapshot);
    ASSERT_TRUE(colour.take_update(frame, update));
    EXPECT_EQ(frame, machine::render_display(*video));
}

}  // namespace
