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
#include <functional>
#include <optional>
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
using test_support::read_text;
using namespace std::chrono_literals;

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

// A game in a window under an X server of the test's own, and the way it ends.
class WindowClick : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef TANGLOO_WINDOW_SDL
        GTEST_SKIP() << "this build has no window host";
#endif
        const auto xvfb = test_support::on_path("Xvfb");
        tool_ = test_support::on_path("xdotool");
        if (!xvfb || !tool_) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps.sh --tests)";
        display_.emplace(*xvfb, scratch_.path() / "xvfb.log");
        ASSERT_FALSE(display_->name().empty()) << read_text(scratch_.path() / "xvfb.log");
        desktop_.emplace(display_->name());
        fs::create_directories(game_);
        tangloo_ = test_support::spawn({TANGLOO_EXECUTABLE, "--dir", game_.string()}, log_);
        ASSERT_GT(tangloo_, 0);
        window_ = test_support::visible_window(*tool_, scratch_.path(), tangloo_);
        if (!window_) stop();
        ASSERT_TRUE(window_) << read_text(log_);
    }

    void TearDown() override { stop(); }

    test_support::XdotoolAnswer xdotool(std::vector<std::string> arguments) {
        return test_support::run_xdotool(*tool_, scratch_.path(), std::move(arguments));
    }

    // Does `attempt` until the program ends, at most 30 s: the title gives way to the
    // main menu in about two seconds, later on a loaded machine. Input that is lost is
    // lost every time, so trying again hides nothing. On a loaded machine the program
    // may still be on its way out when the next attempt starts, its window already
    // gone: xdotool's answers within an attempt therefore count for nothing, only the
    // program's end does.
    bool ends_after(const std::function<void()>& attempt) {
        const auto give_up = std::chrono::steady_clock::now() + 30s;
        while (!ended_ && std::chrono::steady_clock::now() < give_up) {
            attempt();
            ended_ = ended_within(tangloo_, 2s, status_);
        }
        return ended_;
    }

    // The program ended as a "Yes" ends it: status 0 and the high scores written.
    void expect_ended_as_yes() {
        ASSERT_TRUE(ended_) << "the program is still running:\n" << read_text(log_);
        EXPECT_TRUE(WIFEXITED(status_) && WEXITSTATUS(status_) == 0) << read_text(log_);
        EXPECT_TRUE(fs::exists(game_ / "HISCORES"));
    }

    void stop() {
        if (tangloo_ <= 0 || ended_) return;
        kill(tangloo_, SIGKILL);
        waitpid(tangloo_, &status_, 0);
        ended_ = true;
    }

    test_support::ScratchDirectory scratch_{"window_click"};
    std::optional<fs::path> tool_;
    std::optional<test_support::VirtualDisplay> display_;
    std::optional<test_support::DesktopEnvironment> desktop_;
    const fs::path game_ = scratch_.path() / "game";
    const fs::path log_ = scratch_.path() / "tangloo.log";
    pid_t tangloo_ = 0;
    std::optional<std::string> window_;
    bool ended_ = false;
    int status_ = 0;
};

TEST_F(WindowClick, ClicksWhosePressAndReleaseArriveTogetherWorkTheMenus) {
#ifdef TANGLOO_WINDOW_SDL
    const auto answer = xdotool({"getwindowgeometry", "--shell", *window_});
    ASSERT_TRUE(answer.ok);
    const std::string& geometry = answer.output;
    const window::Rect picture = window::picture_rect(window::PixelShape::four_by_three, 0, shell_value(geometry, "WIDTH"),
                                                      shell_value(geometry, "HEIGHT"), 720, 400);
    auto click_cell = [&](int column, int row) {
        const int x = picture.x + (2 * column + 1) * picture.w / 160;
        const int y = picture.y + (2 * row + 1) * picture.h / 50;
        xdotool({"mousemove", "--window", *window_, std::to_string(x), std::to_string(y), "click", "1"});
        std::this_thread::sleep_for(700ms);  // the program draws what the click asked for
    };
    std::this_thread::sleep_for(3s);
    EXPECT_TRUE(ends_after([&] {
        click_cell(38, 18);  // "Quit Tangloo": highlighted
        click_cell(38, 18);  // and chosen
        click_cell(35, 13);  // "Yes"
    })) << "the clicks did nothing";
    expect_ended_as_yes();
#endif
}

TEST_F(WindowClick, CtrlBreakAsksTheQuitQuestion) {
    auto key = [&](const std::string& name) {
        const bool sent = xdotool({"key", "--window", *window_, name}).ok;
        std::this_thread::sleep_for(700ms);  // the program draws what the key asked for
        return sent;
    };
    // No answers the question and the program goes on; Yes then ends it. Neither key
    // means anything to the screens behind the question.
    std::this_thread::sleep_for(3s);  // past the start, where the question is hooked
    EXPECT_TRUE(key("ctrl+Pause"));
    EXPECT_TRUE(key("n"));
    ended_ = ended_within(tangloo_, 1s, status_);
    EXPECT_FALSE(ended_) << "No ended the program";
    EXPECT_TRUE(ends_after([&] {
        key("ctrl+Pause");
        key("y");
    })) << "Ctrl+Break did not ask";
    expect_ended_as_yes();
}

}  // namespace
