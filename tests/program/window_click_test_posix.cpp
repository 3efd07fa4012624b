// window_click_test_posix.cpp: in a real window under an X server of the test's own,
// clicks whose press and release arrive together (xdotool's click, as a touchpad tap)
// work the menus: the main menu's Quit item twice, then Yes, ends the program with its
// scores saved. Ctrl+Break asks the same question: N keeps the program, Y ends it.
// Skipped where Xvfb or xdotool is not installed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/child_process.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/x_display_posix.h"

#ifdef TANGLOO_WINDOW_SDL
#include "hosts/window/picture_scaler.h"
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs xdotool with `arguments`; its output is left in xdotool.log.
bool xdotool(const fs::path& tool, const fs::path& scratch, std::vector<std::string> arguments) {
    test_support::ChildRequest request;
    request.argv = {tool.string()};
    request.argv.insert(request.argv.end(), arguments.begin(), arguments.end());
    request.working_directory = scratch;
    request.output_file = scratch / "xdotool.log";
    request.time_limit = std::chrono::seconds(10);
    return test_support::run_child(request).status == 0;
}

// The value of `key` in xdotool's --shell output.
int shell_value(const std::string& output, const std::string& key) {
    const auto at = output.find(key + "=");
    return at == std::string::npos ? -1 : std::stoi(output.substr(at + key.size() + 1));
}

bool ended_within(pid_t pid, std::chrono::seconds limit, int& status) {
    const auto give_up = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < give_up) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// Ends the program if it is still running; its exit status.
int stop(pid_t pid, bool ended, int status) {
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    return status;
}

TEST(WindowClick, ClicksWhosePressAndReleaseArriveTogetherWorkTheMenus) {
#ifndef TANGLOO_WINDOW_SDL
    GTEST_SKIP() << "this build has no window host";
#else
    const auto xvfb = test_support::on_path("Xvfb");
    const auto tool = test_support::on_path("xdotool");
    if (!xvfb || !tool) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps.sh --tests)";
    const test_support::ScratchDirectory scratch("window_click");
    const test_support::VirtualDisplay display(*xvfb, scratch.path() / "xvfb.log");
    ASSERT_FALSE(display.name().empty()) << read_text(scratch.path() / "xvfb.log");
    const test_support::DesktopEnvironment desktop(display.name());

    const fs::path game = scratch.path() / "game";
    fs::create_directories(game);
    const fs::path log = scratch.path() / "tangloo.log";
    const pid_t tangloo = test_support::spawn({TANGLOO_EXECUTABLE, "--dir", game.string()}, log);
    ASSERT_GT(tangloo, 0);
    const auto window = test_support::visible_window(*tool, scratch.path(), tangloo);
    if (!window) kill(tangloo, SIGKILL);
    ASSERT_TRUE(window) << read_text(log);
    ASSERT_TRUE(xdotool(*tool, scratch.path(), {"getwindowgeometry", "--shell", *window}));
    const std::string geometry = read_text(scratch.path() / "xdotool.log");
    const window::Rect picture = window::picture_rect(window::PixelShape::four_by_three, 0, shell_value(geometry, "WIDTH"),
                                                      shell_value(geometry, "HEIGHT"), 720, 400);
    auto click_cell = [&](int column, int row) {
        const int x = picture.x + (2 * column + 1) * picture.w / 160;
        const int y = picture.y + (2 * row + 1) * picture.h / 50;
        EXPECT_TRUE(xdotool(*tool, scratch.path(),
                            {"mousemove", "--window", *window, std::to_string(x), std::to_string(y), "click", "1"}));
        std::this_thread::sleep_for(700ms);  // the program draws what the click asked for
    };
    // The title gives way to the main menu in about two seconds, later on a loaded
    // machine: the clicks are made again until the program ends, at most 30 s. A click
    // that is lost is lost every time, so trying again hides nothing.
    int status = 0;
    bool ended = false;
    const auto give_up = std::chrono::steady_clock::now() + 30s;
    std::this_thread::sleep_for(3s);
    while (!ended && std::chrono::steady_clock::now() < give_up) {
        click_cell(38, 18);  // "Quit Tangloo": highlighted
        click_cell(38, 18);  // and chosen
        click_cell(35, 13);  // "Yes"
        ended = ended_within(tangloo, 2s, status);
    }
    status = stop(tangloo, ended, status);
    ASSERT_TRUE(ended) << "the clicks did nothing:\n" << read_text(log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text(log);
    EXPECT_TRUE(fs::exists(game / "HISCORES"));
#endif
}

TEST(WindowClick, CtrlBreakAsksTheQuitQuestion) {
#ifndef TANGLOO_WINDOW_SDL
    GTEST_SKIP() << "this build has no window host";
#else
    const auto xvfb = test_support::on_path("Xvfb");
    const auto tool = test_support::on_path("xdotool");
    if (!xvfb || !tool) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps.sh --tests)";
    const test_support::ScratchDirectory scratch("window_break");
    const test_support::VirtualDisplay display(*xvfb, scratch.path() / "xvfb.log");
    ASSERT_FALSE(display.name().empty()) << read_text(scratch.path() / "xvfb.log");
    const test_support::DesktopEnvironment desktop(display.name());

    const fs::path game = scratch.path() / "game";
    fs::create_directories(game);
    const fs::path log = scratch.path() / "tangloo.log";
    const pid_t tangloo = test_support::spawn({TANGLOO_EXECUTABLE, "--dir", game.string()}, log);
    ASSERT_GT(tangloo, 0);
    const auto window = test_support::visible_window(*tool, scratch.path(), tangloo);
    if (!window) kill(tangloo, SIGKILL);
    ASSERT_TRUE(window) << read_text(log);
    auto keys = [&](const std::string& key) {
        EXPECT_TRUE(xdotool(*tool, scratch.path(), {"key", "--window", *window, key}));
        std::this_thread::sleep_for(700ms);  // the program draws what the key asked for
    };
    // No answers the question and the program goes on; Yes then ends it. Neither key
    // means anything to the screens behind the question.
    int status = 0;
    std::this_thread::sleep_for(3s);  // past the start, where the question is hooked
    keys("ctrl+Pause");
    keys("n");
    bool ended = ended_within(tangloo, 1s, status);
    EXPECT_FALSE(ended) << "No ended the program";
    const auto give_up = std::chrono::steady_clock::now() + 30s;
    while (!ended && std::chrono::steady_clock::now() < give_up) {
        keys("ctrl+Pause");
        keys("y");
        ended = ended_within(tangloo, 2s, status);
    }
    status = stop(tangloo, ended, status);
    ASSERT_TRUE(ended) << "Ctrl+Break did not ask:\n" << read_text(log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text(log);
    EXPECT_TRUE(fs::exists(game / "HISCORES"));
#endif
}

}  // namespace
