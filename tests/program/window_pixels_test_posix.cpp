// window_pixels_test_posix.cpp: at a whole-number scale the window shows exactly the
// headless host's `shot`, every pixel enlarged, nothing mixed: the main menu in square
// pixels at twice its size, grabbed from an X server of the test's own (Xvfb).
// Skipped where Xvfb, xwd, ImageMagick or netpbm is not installed.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/x_display_posix.h"

namespace {

namespace fs = std::filesystem;

// The pixels of `window` (rows `top`.. of it) that differ from `shot` enlarged `k` times.
long differences(const test_support::Picture& window, int top, const test_support::Picture& shot, int k) {
    if (window.width != shot.width * k || window.height < top + shot.height * k) return -1;
    long count = 0;
    for (int y = 0; y < shot.height * k; ++y)
        for (int x = 0; x < shot.width * k; ++x)
            for (int c = 0; c < 3; ++c)
                if (window.rgb[(size_t(y + top) * size_t(window.width) + size_t(x)) * 3 + size_t(c)] !=
                    shot.rgb[(size_t(y / k) * size_t(shot.width) + size_t(x / k)) * 3 + size_t(c)]) {
                    ++count;
                    break;
                }
    return count;
}

TEST(WindowPixels, SquarePixelsAtTwiceAreTheHeadlessShotEnlargedExactly) {
#ifndef TANGLOO_WINDOW_SDL
    GTEST_SKIP() << "this build has no window host";
#endif
    const auto xvfb = test_support::on_path("Xvfb");
    if (!xvfb || !test_support::on_path("xwd") || !test_support::on_path("convert") || !test_support::on_path("pngtopnm"))
        GTEST_SKIP() << "needs Xvfb, xwd, ImageMagick and netpbm (scripts/install-deps.sh --tests)";

    // The main menu as the headless host pictures it; no mouse, so no pointer on it.
    test_support::ProgramRun headless("window_pixels");
    ASSERT_EQ(headless.run("wait 60\nidle\nshot menu.png\n", {"--no-mouse"}), 0) << headless.errors();
    const test_support::ScratchDirectory scratch("window_pixels_window");
    const test_support::Picture shot =
        test_support::read_picture("pngtopnm '" + (headless.root() / "menu.png").string() + "'", scratch.path());
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 400);

    // The window at --scale 2: 1280 x 960, the picture 1280 x 800 in its middle. The
    // screen is taller than the window so that the scale fits with room for a title bar.
    const test_support::VirtualDisplay display(*xvfb, scratch.path() / "xvfb.log", "1280x1024x24");
    ASSERT_FALSE(display.name().empty());
    const test_support::DesktopEnvironment desktop(display.name());
    const fs::path game = scratch.path() / "game";
    fs::create_directories(game);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const pid_t tangloo = test_support::spawn(
        {TANGLOO_EXECUTABLE, "--dir", game.string(), "--no-mouse", "--aspect", "square", "--scale", "2"},
        scratch.path() / "tangloo.log");
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_GT(tangloo, 0);

    // Grabs the window until the title's transition is over and it shows the menu.
    const std::string grab = "xwd -silent -name Tangloo -display " + display.name() + " 2>/dev/null | convert xwd:- ppm:-";
    long differing = -1;
    test_support::Picture window;
    for (auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         differing != 0 && std::chrono::steady_clock::now() < give_up;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        window = test_support::read_picture(grab, scratch.path());
        differing = differences(window, (window.height - 800) / 2, shot, 2);
    }
    kill(tangloo, SIGTERM);
    test_support::wait_for(tangloo);
    EXPECT_EQ(window.width, 1280);
    EXPECT_EQ(window.height, 960);
    EXPECT_EQ(differing, 0) << "pixels differing from the headless shot enlarged twice";
}

}  // namespace
