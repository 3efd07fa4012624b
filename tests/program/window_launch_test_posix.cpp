// window_launch_test_posix.cpp: under an X server of the test's own (Xvfb), every
// launch of the window host maps a visible window, and closing it ends the program
// the way a confirmed quit does. Skipped where Xvfb or xdotool is not installed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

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

// Asks the X server every 20 ms for a visible window named Tangloo, until one is there,
// the program has ended or 30 s have passed.
bool window_appears(const fs::path& xdotool, const fs::path& scratch, pid_t tangloo) {
    test_support::ChildRequest search;
    search.argv = {xdotool.string(), "search", "--onlyvisible", "--name", "^Tangloo$"};
    search.working_directory = scratch;
    search.output_file = scratch / "search.log";
    search.time_limit = std::chrono::seconds(10);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < give_up) {
        if (test_support::run_child(search).status == 0) return true;
        if (waitpid(tangloo, nullptr, WNOHANG) != 0) return false;  // ended (or gone) without one
        usleep(20000);
    }
    return false;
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
        const bool shown = window_appears(*xdotool, scratch.path(), tangloo);
        kill(tangloo, SIGTERM);  // as the window's close button: the program ends as after its quit
        const int status = wait_for(tangloo);
        ASSERT_TRUE(shown) << "launch " << launch << " showed no window:\n" << read_text(log);
        EXPECT_EQ(status, 0) << "launch " << launch << ":\n" << read_text(log);
        EXPECT_TRUE(fs::exists(game / "HISCORES")) << "launch " << launch;
        EXPECT_EQ(read_text(log).find("no window"), std::string::npos) << read_text(log);
    }
}

}  // namespace
