// window_pixels_test_posix.cpp: at a whole-number scale the window shows exactly the
// headless host's `shot`, every pixel enlarged, nothing mixed: the main menu in square
// pixels at twice its size, in a window and in fullscreen, grabbed from an X server of
// the test's own (Xvfb).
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

using test_support::Grabbed;
using test_support::grab_until_shown;
using test_support::has_picture_tools;
using test_support::Picture;

// The main menu as the headless host pictures it; no mouse, so no pointer on it.
Picture headless_menu(const fs::path& scratch) {
    return test_support::headless_shots(scratch, "wait 60\nidle\nshot menu.png\n", {"menu.png"})[0];
}

TEST(WindowPixels, SquarePixelsAtTwiceAreTheHeadlessShotEnlargedExactly) {
#ifndef TANGLOO_WINDOW_SDL
    GTEST_SKIP() << "this build has no window host";
#endif
    if (!has_picture_tools())
        GTEST_SKIP() << "needs Xvfb, xwd, ImageMagick and netpbm (scripts/install-deps.sh --tests)";
    const test_support::ScratchDirectory scratch("window_pixels_window");
    const Picture shot = headless_menu(scratch.path());
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 400);

    // The window at --scale 2: 1280 x 960, the picture 1280 x 800 in its middle. The
    // screen is taller than the window so that the scale fits with room for a title bar.
    const test_support::VirtualDisplay display(*test_support::on_path("Xvfb"), scratch.path() / "xvfb.log", "1280x1024x24");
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
    const Grabbed shown = grab_until_shown(display.name(), scratch.path(), shot, 1280, 960);
    kill(tangloo, SIGTERM);
    test_support::wait_for(tangloo);
    EXPECT_EQ(shown.window.width, 1280);
    EXPECT_EQ(shown.window.height, 960);
    EXPECT_EQ(shown.differing, 0) << "pixels differing from the headless shot enlarged twice";
}

// Alt+Enter fills the screen with the whole picture and gives the window back as it was,
// with a window manager that does fullscreen and with none; the window's remembered
// size stays the window's own.
TEST(WindowPixels, FullscreenAndBackShowTheWholePicture) {
#ifndef TANGLOO_WINDOW_SDL
    GTEST_SKIP() << "this build has no window host";
#endif
    const auto xdotool = test_support::on_path("xdotool");
    if (!has_picture_tools() || !xdotool)
        GTEST_SKIP() << "needs Xvfb, xdotool, xwd, ImageMagick and netpbm (scripts/install-deps.sh --tests)";
    const test_support::ScratchDirectory scratch("window_fullscreen");
    const Picture shot = headless_menu(scratch.path());
    ASSERT_EQ(shot.width, 640);
    std::vector<std::string> managers{""};
    if (test_support::on_path("openbox")) managers.push_back("openbox");
    for (const std::string& manager : managers) {
        SCOPED_TRACE(manager.empty() ? "no window manager" : manager);
        const test_support::VirtualDisplay display(*test_support::on_path("Xvfb"), scratch.path() / "xvfb.log",
                                                   "1920x1080x24");
        ASSERT_FALSE(display.name().empty());
        const test_support::DesktopEnvironment desktop(display.name());
        pid_t window_manager = -1;
        if (!manager.empty()) {
            window_manager = test_support::spawn({test_support::on_path(manager)->string()}, scratch.path() / "wm.log");
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        const fs::path game = scratch.path() / "game", state = scratch.path() / ("state" + manager);
        fs::create_directories(game);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_STATE_HOME", state.c_str(), 1);
        const fs::path log = scratch.path() / "tangloo.log";
        const pid_t tangloo = test_support::spawn(
            {TANGLOO_EXECUTABLE, "--dir", game.string(), "--settings", "none", "--no-mouse", "--aspect", "square",
             "--scale", "2"},
            log);
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("XDG_STATE_HOME");
        ASSERT_GT(tangloo, 0);
        const auto window = test_support::visible_window(*xdotool, scratch.path(), tangloo);
        ASSERT_TRUE(window) << test_support::read_text(log);
        EXPECT_EQ(grab_until_shown(display.name(), scratch.path(), shot, 1280, 960).differing, 0) << "windowed";

        const auto alt_enter = [&] { test_support::run_xdotool(*xdotool, scratch.path(), {"key", "--window", *window, "alt+Return"}); };
        alt_enter();
        const Grabbed full = grab_until_shown(display.name(), scratch.path(), shot, 1920, 1080);
        EXPECT_EQ(full.window.width, 1920);
        EXPECT_EQ(full.window.height, 1080);
        EXPECT_EQ(full.differing, 0) << "fullscreen";
        alt_enter();
        const Grabbed back = grab_until_shown(display.name(), scratch.path(), shot, 1280, 960);
        EXPECT_EQ(back.window.width, 1280);
        EXPECT_EQ(back.window.height, 960);
        EXPECT_EQ(back.differing, 0) << "back in the window";

        // Closed in fullscreen, it remembers fullscreen over the window's own size.
        alt_enter();
        EXPECT_EQ(grab_until_shown(display.name(), scratch.path(), shot, 1920, 1080).window.width, 1920);
        kill(tangloo, SIGTERM);
        EXPECT_EQ(test_support::wait_for(tangloo), 0) << test_support::read_text(log);
        const std::string kept = test_support::read_text(state / "tangloo" / "window.ini");
        EXPECT_NE(kept.find("width=1280\nheight=960\nfullscreen=yes"), std::string::npos) << kept;
        if (window_manager > 0) {
            kill(window_manager, SIGTERM);
            test_support::wait_for(window_manager);
        }
    }
}

}  // namespace
