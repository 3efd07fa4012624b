// window_host_test.cpp: the window host's SDL-free parts: WindowHost's queues and frame
// hand-over.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hosts/window/machine_host.h"

namespace {

using machine::pit_hz;

TEST(WindowHost, InputIsCollectedOnceAndAWaitingSleepReturns) {
    window::WindowHost host([] {}, {});
    host.push_input(machine::KeyStroke{0x1C0D, 0});
    host.push_input(machine::Buttons{1});
    // Input is waiting: the sleep must not wait for the far-away tick.
    host.sleep(machine::SleepReason::waiting_for_input, host.now() + pit_hz * 3600);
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
    EXPECT_THROW(host.sleep(machine::SleepReason::waiting_for_clock, host.now() + pit_hz * 3600), machine::HostStop);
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
