// window_host_test.cpp: the window host's SDL-free parts: WindowHost's queues, frame
// hand-over (changed rows only, the pointer apart, a hidden pointer held briefly) and
// its clock once the program is ending.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hosts/window/window_host.h"

namespace {

using machine::pit_hz;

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

TEST(WindowHost, OnceTheProgramIsEndingItsWaitsForTheClockPassAtOnce) {
    int endings = 0;
    window::WindowHost host([] {}, {}, [&endings] { ++endings; });
    host.program_ending();
    EXPECT_EQ(endings, 1);
    const auto real_start = window::WindowHost::Clock::now();
    machine::MachineTime tick = host.now();
    for (int i = 0; i < 3; ++i) {
        tick += pit_hz * 3600;  // an hour a wait
        host.sleep(machine::SleepReason::waiting_for_clock, tick, tick);
        EXPECT_GE(host.now(), tick);
    }
    EXPECT_LT(window::WindowHost::Clock::now() - real_start, std::chrono::seconds(10));
    // A stop still ends the program at its next wait.
    host.stop_program();
    EXPECT_THROW(host.sleep(machine::SleepReason::waiting_for_clock, tick + pit_hz, tick + pit_hz), machine::HostStop);
}

TEST(WindowHost, OnlyChangedRowsAndThePointerAreHandedOverAndAHiddenPointerIsHeldBriefly) {
    int wakes = 0;
    window::WindowHost host([&wakes] { ++wakes; }, {});
    auto video = std::make_unique<machine::VideoState>();
    video->cursor_start = 0x20;
    machine::DisplaySnapshot snapshot{video.get(), {true, 80, 40, 640, 200}, 1};
    host.present(snapshot);
    host.present(snapshot);  // not collected yet: one wake-up is enough
    EXPECT_EQ(wakes, 1);
    machine::Frame frame;
    window::FrameUpdate update;
    ASSERT_TRUE(host.take_update(frame, update));
    EXPECT_EQ(frame, machine::render_display(*video));
    EXPECT_EQ(update.rows, (std::vector<machine::RowRange>{{0, 400}}));
    ASSERT_TRUE(update.pointer_changed);
    EXPECT_EQ(update.pointer.x, 10 * 8);  // the cell under the pointer, inverted
    EXPECT_EQ(update.pointer.y, 5 * 16);
    EXPECT_FALSE(host.take_update(frame, update));

    // A cell changes twice and the pointer moves before the window looks: the window
    // gets the last of each, and only that text row.
    video->memory[0x18000 + (7 * 80 + 3) * 2] = 'A';
    host.present(snapshot);
    video->memory[0x18000 + (7 * 80 + 3) * 2] = 'B';
    snapshot.pointer.x = 160;
    host.present(snapshot);
    EXPECT_EQ(wakes, 2);
    ASSERT_TRUE(host.take_update(frame, update));
    EXPECT_EQ(frame, machine::render_display(*video));
    EXPECT_EQ(update.rows, (std::vector<machine::RowRange>{{7 * 16, 8 * 16}}));
    EXPECT_EQ(update.pointer.x, 20 * 8);
    EXPECT_FALSE(update.pointer_held_until);

    // Moving the pointer alone paints no rows.
    snapshot.pointer.x = 240;
    host.present(snapshot);
    ASSERT_TRUE(host.take_update(frame, update));
    EXPECT_TRUE(update.rows.empty());
    EXPECT_EQ(update.pointer.x, 30 * 8);

    // The driver hides the pointer: for a moment the window goes on showing it where
    // it last was, then drops it.
    snapshot.pointer.visible = false;
    host.present(snapshot);
    ASSERT_TRUE(host.take_update(frame, update));
    EXPECT_TRUE(update.pointer.shown());
    ASSERT_TRUE(update.pointer_held_until);
    EXPECT_GT(*update.pointer_held_until, window::WindowHost::Clock::now() - std::chrono::seconds(1));
    host.present(snapshot);  // nothing new while held
    EXPECT_FALSE(host.take_update(frame, update));
}

}  // namespace
