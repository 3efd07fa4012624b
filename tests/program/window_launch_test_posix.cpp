// window_launch_test_posix.cpp: under an X server of the test's own (Xvfb), every
// launch of the window host maps a visible window, and closing it, or "Yes" to the
// quit question, ends the program with its scores saved. Skipped where Xvfb or
// xdotool is not installed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/x_display_posix.h"

#ifdef TANGLOO_TESTS_X11
#include <X11/Xlib.h>
#endif

namespace {

namespace fs = std::filesystem;
using test_support::read_text;

int exit_status(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0); }

// A started tangloo: whether it has ended, looked at without waiting, and its status.
class Launched {
public:
    explicit Launched(pid_t pid) : pid_(pid) {}
    pid_t pid() const { return pid_; }
    bool ended() {
        int status = 0;
        if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) status_ = exit_status(status);
        return status_.has_value();
    }
    int wait() {
        if (!status_) status_ = test_support::wait_for(pid_);
        return *status_;
    }

private:
    pid_t pid_;
    std::optional<int> status_;
};

// Asks the X server every 20 ms for a visible window named Tangloo, until one is there,
// the program has ended or 30 s have passed.
bool window_appears(const fs::path& xdotool, const fs::path& scratch, Launched& tangloo) {
    test_support::ChildRequest search;
    search.argv = {xdotool.string(), "search", "--onlyvisible", "--name", "^Tangloo$"};
    search.working_directory = scratch;
    search.output_file = scratch / "search.log";
    search.time_limit = std::chrono::seconds(10);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < give_up) {
        if (test_support::run_child(search).status == 0) return true;
        if (tangloo.ended()) return false;
        usleep(20000);
    }
    return false;
}

// Types Q, Q (the main menu's quit) and Y (its "Yes") into the window every half
// second until the program has ended, at most 30 s; whether it ended.
bool quit_through_menu(const fs::path& xdotool, const fs::path& scratch, Launched& tangloo) {
    test_support::ChildRequest keys;
    keys.argv = {xdotool.string(), "search", "--onlyvisible", "--name", "^Tangloo$", "windowfocus", "--sync", "key", "q", "q", "y"};
    keys.working_directory = scratch;
    keys.output_file = scratch / "keys.log";
    keys.time_limit = std::chrono::seconds(10);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < give_up) {
        if (!tangloo.ended()) test_support::run_child(keys);
        for (int i = 0; i < 25; ++i) {
            if (tangloo.ended()) return true;
            usleep(20000);
        }
    }
    return false;
}

TEST(WindowLaunch, EveryLaunchMapsAVisibleWindowAndClosingItOrQuittingEndsTheProgramWithItsScoresSaved) {
#ifndef TANGLOO_WINDOW_SDL
    GTEST_SKIP() << "this build has no window host";
#endif
    const auto xvfb = test_support::on_path("Xvfb");
    const auto xdotool = test_support::on_path("xdotool");
    if (!xvfb || !xdotool) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps.sh --tests)";
    const test_support::ScratchDirectory scratch("window_launch");
    const test_support::VirtualDisplay display(*xvfb, scratch.path() / "xvfb.log");
    ASSERT_FALSE(display.name().empty()) << read_text(scratch.path() / "xvfb.log");
    const test_support::DesktopEnvironment desktop(display.name());

    constexpr int launches = 20;
    for (int launch = 0; launch < launches; ++launch) {
        const fs::path game = scratch.path() / ("game" + std::to_string(launch));
        fs::create_directories(game);
        const fs::path log = scratch.path() / ("tangloo" + std::to_string(launch) + ".log");
        const pid_t pid = test_support::spawn({TANGLOO_EXECUTABLE, "--dir", game.string()}, log);
        ASSERT_GT(pid, 0);
        Launched tangloo(pid);
        const bool shown = window_appears(*xdotool, scratch.path(), tangloo);
        // The last run quits through the menu, "Yes" to "Quit?"; the others close the
        // window (SIGTERM, as the close button) and end as after that quit.
        const bool quits = launch + 1 == launches;
        const bool quit = quits && shown && quit_through_menu(*xdotool, scratch.path(), tangloo);
        if (!tangloo.ended()) kill(pid, SIGTERM);
        const int status = tangloo.wait();
        EXPECT_EQ(quit, quits) << "the quit through the menu did not end the program";
        ASSERT_TRUE(shown) << "launch " << launch << " showed no window:\n" << read_text(log);
        EXPECT_EQ(status, 0) << "launch " << launch << ":\n" << read_text(log);
        EXPECT_TRUE(fs::exists(game / "HISCORES")) << "launch " << launch;
        EXPECT_EQ(read_text(log).find("no window"), std::string::npos) << read_text(log);
    }
}

// The window manager's close button: WM_DELETE_WINDOW sent to `window` on `display`.
bool press_close_button(const std::string& display, const std::string& window) {
#ifdef TANGLOO_TESTS_X11
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = ::Window(std::stoul(window));
    close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(x, close.xclient.window, False, NoEventMask, &close) != 0;
    XCloseDisplay(x);
    return sent;
#else
    (void)display;
    (void)window;
    return false;
#endif
}

// The window that shows first (on X, opened before SDL has started) is the one the
// program is served in to the end: one window, never replaced, which the close
// button closes as the program's own quit does.
TEST(WindowLaunch, TheWindowShownFirstIsTheOneServedToTheEndAndItsCloseButtonQuits) {
#if !defined(TANGLOO_WINDOW_SDL) || !defined(TANGLOO_TESTS_X11)
    GTEST_SKIP() << "this build has no window host on X";
#endif
    const auto xvfb = test_support::on_path("Xvfb");
    const auto xdotool = test_support::on_path("xdotool");
    if (!xvfb || !xdotool) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps.sh --tests)";
    const test_support::ScratchDirectory scratch("window_first");
    const test_support::VirtualDisplay display(*xvfb, scratch.path() / "xvfb.log");
    ASSERT_FALSE(display.name().empty()) << read_text(scratch.path() / "xvfb.log");
    const test_support::DesktopEnvironment desktop(display.name());
    const fs::path game = scratch.path() / "game";
    fs::create_directories(game);
    const fs::path log = scratch.path() / "tangloo.log";
    Launched tangloo(test_support::spawn({TANGLOO_EXECUTABLE, "--dir", game.string()}, log));
    ASSERT_GT(tangloo.pid(), 0);
    const auto first = test_support::visible_window(*xdotool, scratch.path(), tangloo.pid());
    ASSERT_TRUE(first) << read_text(log);
    // The title's transition runs by now, drawn by SDL.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const auto windows = test_support::run_xdotool(*xdotool, scratch.path(), {"search", "--onlyvisible", "--name", "^Tangloo$"});
    EXPECT_EQ(windows.output, *first + "\n");
    EXPECT_TRUE(press_close_button(display.name(), *first));
    for (int i = 0; i < 500 && !tangloo.ended(); ++i) usleep(20000);
    if (!tangloo.ended()) kill(tangloo.pid(), SIGKILL);
    EXPECT_EQ(tangloo.wait(), 0) << read_text(log);
    EXPECT_TRUE(fs::exists(game / "HISCORES"));
}

}  // namespace
