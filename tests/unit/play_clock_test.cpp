// play_clock_test.cpp: a game's playing time on the BIOS tick count: stretches, the
// longest time, midnight, no notice of the shared tick counter, and a "Quit?" asked
// from outside the program left out.
#include <gtest/gtest.h>

#include "pc/cpu.h"
#include "pc/memory.h"
#include "tests/support/test_machine.h"
#include "ui/play_clock.h"
#include "ui/ui_state.h"

namespace {

void ticks(int n) {
    for (int i = 0; i < n; ++i) pc::halt();
}

void set_bios_ticks(uint32_t count) {
    pc::poke16(pc::bda::tick_count, uint16_t(count));
    pc::poke16(pc::bda::tick_count + 2, uint16_t(count >> 16));
}

TEST(PlayClock, CountsOnlyWhileRunningAndIgnoresTheSharedCounter) {
    test_support::TestMachine m;
    ui::PlayClock clock;
    clock.start();
    ticks(5);
    ui::state.tick_counter = 0;  // what another game's start does
    ticks(2);
    EXPECT_EQ(clock.ticks(), 7);
    clock.pause();
    ticks(100);
    EXPECT_EQ(clock.ticks(), 7);
    clock.resume();
    ticks(3);
    EXPECT_EQ(clock.ticks(), 10);
    clock.start();
    EXPECT_EQ(clock.ticks(), 0);
}

TEST(PlayClock, AQuestionAskedFromOutsideIsNotPlayed) {
    test_support::TestMachine m;
    ui::PlayClock clock;
    auto question = [](int n) {
        ticks(n);
        ui::state.ticks_in_questions += uint32_t(n);
    };
    clock.start();
    ticks(4);
    question(10);
    ticks(2);
    EXPECT_EQ(clock.ticks(), 6);
    clock.pause();
    question(5);  // while paused: nothing to leave out of the next stretch
    clock.resume();
    ticks(1);
    EXPECT_EQ(clock.ticks(), 7);
}

TEST(PlayClock, ATimePastAnHourStaysAtTheLongestAcrossMidnight) {
    test_support::TestMachine m;
    ui::PlayClock clock;
    set_bios_ticks(0x1800B0 - 10);  // ten ticks before midnight
    clock.start();
    ticks(20);
    EXPECT_EQ(clock.ticks(), 20);
    set_bios_ticks(65600);
    EXPECT_EQ(clock.ticks(), 65535);  // not 65600 - 65536 = 64
    clock.pause();
    clock.resume();
    ticks(1);
    EXPECT_EQ(clock.ticks(), 65535);
}

}  // namespace
