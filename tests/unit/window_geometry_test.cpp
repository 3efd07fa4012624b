// window_geometry_test.cpp: where the window first opens and how large, from the
// screens, the scale asked for and the place it was last left. The early window and
// SDL's must agree on it for SDL to take the early one over.
#ifdef TANGLOO_WINDOW_SDL
#include <gtest/gtest.h>

#include <SDL.h>

#include "hosts/window/window_geometry.h"

namespace {

using window::Rect;
using window::ScreenLayout;
using window::WindowGeometry;

ScreenLayout one_screen(int w, int h, int usable_h) { return {{0, 0, w, h}, {0, 0, w, usable_h}, {{0, 0, w, h}}}; }

TEST(WindowGeometry, TheDefaultSizeIsTheLargestHalfStepThatFitsAndTheWindowIsCentred) {
    struct Case {
        ScreenLayout screens;
        int scale;
        WindowGeometry expected;
    } cases[] = {
        {one_screen(1920, 1080, 1040), 0, {320, 60, 1280, 960, 0}},    // twice 640 x 480
        {one_screen(1366, 800, 770), 0, {203, 40, 960, 720, 0}},       // one and a half: 960 x 720
        {one_screen(1024, 768, 700), 0, {192, 144, 640, 480, 0}},      // 720 + a title bar does not fit
        {one_screen(1920, 1080, 1040), 1, {640, 300, 640, 480, 1}},    // asked for once
        {one_screen(1920, 1080, 1040), 3, {320, 60, 1280, 960, 2}},    // three times does not fit: twice
        {one_screen(3840, 2160, 2120), 3, {960, 360, 1920, 1440, 3}},  // it does on a larger screen
    };
    for (const Case& c : cases) {
        const WindowGeometry g = window::window_geometry(c.scale, std::nullopt, c.screens);
        EXPECT_EQ(g, c.expected) << c.screens.first.w << " x " << c.screens.first.h << " scale " << c.scale << ": " << g.x
                                 << "," << g.y << " " << g.width << " x " << g.height << " scale " << g.scale;
    }
}

TEST(WindowGeometry, ARememberedPlaceHoldsOnlyWhileAScreenIsThereToShowIt) {
    // Two screens side by side; the first is where a window opens by default.
    const ScreenLayout two{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}}};
    const auto at = [&two](int x, int y, int w, int h) {
        return window::window_geometry(0, hosts::WindowPlacement{x, y, w, h, false}, two);
    };
    EXPECT_EQ(at(2000, 100, 800, 600), (WindowGeometry{2000, 100, 800, 600, 0}));   // on the second screen
    EXPECT_EQ(at(3150, 100, 800, 600), (WindowGeometry{560, 240, 800, 600, 0}));    // 50 pixels of it seen: centred
    EXPECT_EQ(at(3130, 100, 800, 600), (WindowGeometry{3130, 100, 800, 600, 0}));   // 70 are enough
    EXPECT_EQ(at(-950, -550, 1000, 600), (WindowGeometry{460, 240, 1000, 600, 0})); // off every screen
    EXPECT_EQ(at(10, 10, 100, 100), (WindowGeometry{10, 10, 320, 240, 0}));        // never smaller than half
    // A size chosen on the command line comes centred.
    EXPECT_EQ(window::window_geometry(0, hosts::WindowPlacement{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                                                                false},
                                      two),
              (WindowGeometry{560, 240, 800, 600, 0}));
}

}  // namespace
#endif
