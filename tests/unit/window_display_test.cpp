// window_display_test.cpp: which of SDL's video drivers count as a display the player
// can see, and which are tried; the others send a run to the headless host instead of
// an unseen window.
#ifdef TANGLOO_WINDOW_SDL
#include <gtest/gtest.h>

#include "hosts/window/video_driver.h"

namespace {

TEST(WindowDisplay, DriversThatDrawNowhereCountOnlyWhenThePlayerChoseThem) {
    struct Case {
        const char* driver;
        bool chosen;
        bool shows;
    } cases[] = {
        {"x11", false, true},      {"wayland", false, true}, {"KMSDRM", false, true},
        {"offscreen", false, false}, {"dummy", false, false}, {"evdev", false, false},
        {"offscreen", true, true},  {"dummy", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window::driver_shows_a_window(c.driver, c.chosen), c.shows) << c.driver << " chosen " << c.chosen;
}

TEST(WindowDisplay, DriversTriedShowAWindowWaylandOnlyWhereItsSocketIsFoundANamedServerSeveralTimes) {
    const std::vector<std::string> built_in{"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};
    using Tries = std::vector<window::DriverAttempt>;
    // An X desktop: DISPLAY set, a runtime directory, no Wayland display named.
    EXPECT_EQ(window::drivers_to_try(built_in, {true, false, true, false}), (Tries{{"x11", 5}, {"wayland", 1}, {"KMSDRM", 1}}));
    // No session at all: Wayland could only complain.
    EXPECT_EQ(window::drivers_to_try(built_in, {false, false, false, false}), (Tries{{"x11", 1}, {"KMSDRM", 1}}));
    // A Wayland socket by its own path, without a runtime directory.
    EXPECT_EQ(window::drivers_to_try(built_in, {false, true, false, true}), (Tries{{"x11", 1}, {"wayland", 5}, {"KMSDRM", 1}}));
    // A local X server whose socket is there is running: a refusal means it is busy.
    EXPECT_EQ(window::drivers_to_try(built_in, {true, false, true, false, true}), (Tries{{"x11", 22}, {"wayland", 1}, {"KMSDRM", 1}}));
}

}  // namespace
#endif
