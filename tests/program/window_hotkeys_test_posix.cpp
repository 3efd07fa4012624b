// window_hotkeys_test_posix.cpp: the window's own keys and its remembered place under
// an X server of the test's own (Xvfb): F12 saves a screenshot into the player's pictures, Shift+F12
// records the speaker into their music, F11 pauses and Shift+F11 mutes with the title
// bar saying so, each capture named on standard error. Skipped where Xvfb or xdotool
// is not installed.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/x_display_posix.h"

namespace {
namespace fs = std::filesystem;
using test_support::read_text;

// The files in `directory` once one is there (up to `patience`).
std::vector<fs::path> files_appearing(const fs::path& directory,
                                      std::chrono::milliseconds patience = std::chrono::seconds(10)) {
    std::vector<fs::path> found;
    // The deadline is fixed once, on the steady clock, so a change of the wall clock can neither
    // stretch nor cut the wait. The first scan that finds something ends the loop; on a time-out
    // the result is empty, which callers have to check.
    for (auto give_up = std::chrono::steady_clock::now() + patience;
         found.empty() && std::chrono::steady_clock::now() < give_up;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::error_code ec;
        // While the directory does not exist yet, the constructor sets `ec` and the scan is
        // skipped, so the next round tries again instead of throwing. A file of zero bytes is
        // passed over, since it may have been created but not yet written.
        for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
            if (it->file_size(ec) > 0) found.push_back(it->path());
    }
    return found;
}

// What xdotool answers to `arguments` once it contains `part` (up to 10 s), else its
// last answer.
std::string answer_with(const fs::path& tool, const fs::path& scratch, const std::vector<std::string>& arguments,
                        const std::string& part) {
    std::string answer;
    // Asks again every 50 ms, because the program handles a key or a move some time after xdotool
    // has sent it. Running out of time is no error here: the caller gets the last answer and must
    // look for `part` in it again, which also lets a failed check print what was really there.
    for (auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         std::chrono::steady_clock::now() < give_up;) {
        answer = test_support::run_xdotool(tool, scratch, arguments).output;
        if (answer.find(part) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return answer;
}

// The answer keeps the newline xdotool prints after the name, so a `part` ending in "\n" matches
// at the end of the title.
std::string title_with(const fs::path& tool, const fs::path& scratch, const std::string& window, const std::string& part) {
    return answer_with(tool, scratch, {"getwindowname", window}, part);
}

// One answer holds both the "Position:" and the "Geometry:" line, but waiting for one says nothing
// about the other having settled.
std::string geometry_with(const fs::path& tool, const fs::path& scratch, const std::string& window,
                          const std::string& part) {
    return answer_with(tool, scratch, {"getwindowgeometry", window}, part);
}

// Every test here needs the window host, Xvfb and xdotool.
class WindowOnOwnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef TANGLOO_WINDOW_SDL
        GTEST_SKIP() << "this build has no window host";
#endif
        xvfb_ = test_support::on_path("Xvfb");
        tool_ = test_support::on_path("xdotool");
        if (!xvfb_ || !tool_) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps.sh --tests)";
    }
    std::optional<fs::path> xvfb_;
    std::optional<fs::path> tool_;
};
using WindowHotkeys = WindowOnOwnDisplay;
using WindowPlace = WindowOnOwnDisplay;

// An X server of the test's own (Xvfb, `screen` its size) as the only display, with a
// scratch directory holding an empty game directory and tangloo's log.
struct OwnDisplay {
    OwnDisplay(const fs::path& xvfb, const std::string& name, const std::string& screen)
        : scratch(name), display(xvfb, scratch.path() / "xvfb.log", screen), desktop(display.name()) {
        fs::create_directories(game);
    }
    // tangloo started on it, with `arguments` after the game directory's and
    // `environment` (a null value removes a variable) set for it alone.
    pid_t start(const std::vector<std::string>& arguments,
                const std::vector<std::pair<const char*, const char*>>& environment) const {
        std::deque<test_support::ScopedEnvironment> set;
        set.emplace_back("SDL_AUDIODRIVER", "dummy");
        for (const auto& [variable, value] : environment) set.emplace_back(variable, value);
        std::vector<std::string> argv{TANGLOO_EXECUTABLE, "--dir", game.string(), "--settings", "none"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return test_support::spawn(argv, log);
    }
    const test_support::ScratchDirectory scratch;
    const test_support::VirtualDisplay display;
    const test_support::DesktopEnvironment desktop;
    const fs::path game = scratch.path() / "game";
    const fs::path log = scratch.path() / "tangloo.log";
};

TEST_F(WindowHotkeys, CapturesGoToThePlayersDirectoriesAndPauseAndMuteShowInTheTitle) {
    const OwnDisplay own(*xvfb_, "window_hotkeys", "1024x768x24");
    ASSERT_FALSE(own.display.name().empty());
    const fs::path home = own.scratch.path() / "home";
    fs::create_directories(home);
    const pid_t tangloo =
        own.start({}, {{"HOME", home.c_str()}, {"XDG_PICTURES_DIR", nullptr}, {"XDG_MUSIC_DIR", nullptr}});
    ASSERT_GT(tangloo, 0);
    const auto window = test_support::visible_window(*tool_, own.scratch.path(), tangloo);
    ASSERT_TRUE(window) << read_text(own.log);

    // Until the first picture is up there is nothing to take: F12 until there is.
    std::vector<fs::path> shots;
    for (int tries = 0; tries < 20 && shots.empty(); ++tries) {
        test_support::run_xdotool(*tool_, own.scratch.path(), {"key", "--window", *window, "F12"});
        shots = files_appearing(home / "Pictures" / "Tangloo", std::chrono::milliseconds(500));
    }
    ASSERT_FALSE(shots.empty()) << read_text(own.log);
    EXPECT_EQ(shots[0].extension(), ".png");
    EXPECT_EQ(read_text(shots[0]).substr(1, 3), "PNG");

    test_support::run_xdotool(*tool_, own.scratch.path(), {"key", "--window", *window, "F11"});
    EXPECT_NE(title_with(*tool_, own.scratch.path(), *window, "paused").find("paused"), std::string::npos);
    test_support::run_xdotool(*tool_, own.scratch.path(), {"key", "--window", *window, "shift+F11"});
    const std::string both = title_with(*tool_, own.scratch.path(), *window, "muted");
    EXPECT_TRUE(both.find("paused") != std::string::npos && both.find("muted") != std::string::npos) << both;
    test_support::run_xdotool(*tool_, own.scratch.path(), {"key", "--window", *window, "F11", "shift+F11"});
    const std::string resumed = title_with(*tool_, own.scratch.path(), *window, "Tangloo\n");
    EXPECT_EQ(resumed, "Tangloo\n");

    test_support::run_xdotool(*tool_, own.scratch.path(), {"key", "--window", *window, "shift+F12"});
    EXPECT_NE(title_with(*tool_, own.scratch.path(), *window, "recording").find("recording"), std::string::npos);
    test_support::run_xdotool(*tool_, own.scratch.path(), {"key", "--window", *window, "shift+F12"});
    const auto recordings = files_appearing(home / "Music" / "Tangloo");
    ASSERT_EQ(recordings.size(), 1u) << read_text(own.log);
    EXPECT_EQ(read_text(recordings[0]).substr(0, 4), "RIFF");

    kill(tangloo, SIGTERM);
    test_support::wait_for(tangloo);
    const std::string said = read_text(own.log);
    EXPECT_NE(said.find("screenshot saved as " + shots[0].string()), std::string::npos) << said;
    EXPECT_NE(said.find("sound recording saved as " + recordings[0].string()), std::string::npos) << said;
}

// The window opens where the last run left it, and the next run finds it where this one
// was closed.
TEST_F(WindowPlace, TheWindowReturnsToItsPlaceAndSize) {
    const OwnDisplay own(*xvfb_, "window_state", "1280x1024x24");
    ASSERT_FALSE(own.display.name().empty());
    const fs::path state = own.scratch.path() / "state";
    fs::create_directories(state / "tangloo");
    std::ofstream(state / "tangloo" / "window.ini") << "x=100\ny=120\nwidth=800\nheight=600\nfullscreen=no\n";
    const pid_t tangloo = own.start({}, {{"XDG_STATE_HOME", state.c_str()}});
    ASSERT_GT(tangloo, 0);
    const auto window = test_support::visible_window(*tool_, own.scratch.path(), tangloo);
    ASSERT_TRUE(window) << read_text(own.log);
    // A window is mapped first and placed after: wait for the place, not the size it has from the start.
    std::string geometry = geometry_with(*tool_, own.scratch.path(), *window, "Position: 100,120");
    EXPECT_NE(geometry.find("Position: 100,120"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Geometry: 800x600"), std::string::npos) << geometry;

    test_support::run_xdotool(*tool_, own.scratch.path(), {"windowsize", *window, "960", "720"});
    test_support::run_xdotool(*tool_, own.scratch.path(), {"windowmove", *window, "30", "40"});
    geometry_with(*tool_, own.scratch.path(), *window, "960x720");
    geometry = geometry_with(*tool_, own.scratch.path(), *window, "Position: 30,40");
    kill(tangloo, SIGTERM);
    EXPECT_EQ(test_support::wait_for(tangloo), 0) << read_text(own.log);
    const std::string kept = read_text(state / "tangloo" / "window.ini");
    EXPECT_NE(kept.find("x=30\ny=40\nwidth=960\nheight=720\nfullscreen=no"), std::string::npos) << kept;

    // A chosen size wins over the remembered one, centred on the remembered place.
    const pid_t sized = own.start({"--window-size", "640x480"}, {{"XDG_STATE_HOME", state.c_str()}});
    ASSERT_GT(sized, 0);
    const auto second = test_support::visible_window(*tool_, own.scratch.path(), sized);
    ASSERT_TRUE(second) << read_text(own.log);
    geometry = geometry_with(*tool_, own.scratch.path(), *second, "Position: 190,160");
    EXPECT_NE(geometry.find("Position: 190,160"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Geometry: 640x480"), std::string::npos) << geometry;
    kill(sized, SIGTERM);
    test_support::wait_for(sized);
}

// A remembered size no window can have is forgotten: the window opens at its default
// size (not headless) and the file holds that size from then on.
TEST_F(WindowPlace, ASizeNoWindowCanHaveOpensTheDefault) {
    const OwnDisplay own(*xvfb_, "window_state_huge", "1600x1200x24");
    ASSERT_FALSE(own.display.name().empty());
    const fs::path state = own.scratch.path() / "state";
    fs::create_directories(state / "tangloo");
    std::ofstream(state / "tangloo" / "window.ini") << "x=10\ny=10\nwidth=16385\nheight=600\nfullscreen=no\n";
    const pid_t tangloo = own.start({}, {{"XDG_STATE_HOME", state.c_str()}});
    ASSERT_GT(tangloo, 0);
    const auto window = test_support::visible_window(*tool_, own.scratch.path(), tangloo);
    ASSERT_TRUE(window) << read_text(own.log);
    const std::string geometry = geometry_with(*tool_, own.scratch.path(), *window, "1280x960");
    EXPECT_NE(geometry.find("Geometry: 1280x960"), std::string::npos) << geometry;
    // Written again at once, before the window closes: as soon as SDL has the window,
    // which on X shows a moment before.
    std::string rewritten;
    for (int tries = 0; tries < 250; ++tries) {
        rewritten = read_text(state / "tangloo" / "window.ini");
        if (rewritten.find("width=1280\nheight=960\n") != std::string::npos) break;
        usleep(20000);
    }
    EXPECT_NE(rewritten.find("width=1280\nheight=960\n"), std::string::npos) << rewritten;
    kill(tangloo, SIGTERM);
    EXPECT_EQ(test_support::wait_for(tangloo), 0) << read_text(own.log);
}

}  // namespace
