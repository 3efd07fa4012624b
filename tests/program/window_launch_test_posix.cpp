// window_launch_test_posix.cpp: under an X server of the test's own (Xvfb), every
// launch of the window host maps a visible window, and closing it ends the program
// the way a confirmed quit does. Skipped where Xvfb or xdotool is not installed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/x_display_posix.h"

namespace {

namespace fs = std::filesystem;
using test_support::DesktopEnvironment;
using test_support::on_path;
using test_support::spawn;
using test_support::VirtualDisplay;
using test_support::wait_for;

std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WindowLaunch, EveryLaunchMapsAVisibleWindowAndClosingItEndsTheProgramWithItsScoresSaved) {
#ifndef TANGLOO_WINDOW_SDL
    GTEST_SKIP() << "this build has no window host";
#endif
    const auto xvfb = on_path("Xvfb");
    const auto xdotool = on_path("xdotool");
    if (!xvfb || !xdotool) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps.sh --tests)";
    const test_support::ScratchDirectory scratch("window_launch");
    const VirtualDisplay display(*xvfb, scratch.path() / "xvfb.log");
    ASSERT_FALSE(display.name().empty()) << read_text(scratch.path() / "xvfb.log");
    const DesktopEnvironment desktop(display.name());

    constexpr int launches = 20;
    for (int launch = 0; launch < launches; ++launch) {
        const fs::path game = scratch.path() / ("game" + std::to_string(launch));
        fs::create_directories(game);
        const fs::path log = scratch.path() / ("tangloo" + std::to_string(launch) + ".log");
        const pid_t tangloo = spawn({TANGLOO_EXECUTABLE, "--dir", game.string()}, log);
        ASSERT_GT(tangloo, 0);
        const bool shown = test_support::visible_window(*xdotool, scratch.path(), tangloo).has_value();
        kill(tangloo, SIGTERM);  // as the window's close button: the program ends as after its quit
        const int status = wait_for(tangloo);
        ASSERT_TRUE(shown) << "launch " << launch << " showed no window:\n" << read_text(log);
        EXPECT_EQ(status, 0) << "launch " << launch << ":\n" << read_text(log);
        EXPECT_TRUE(fs::exists(game / "HISCORES")) << "launch " << launch;
        EXPECT_EQ(read_text(log).find("no window"), std::string::npos) << read_text(log);
    }
}

}  // namespace
