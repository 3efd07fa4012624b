// window_hotkeys_test_posix.cpp: the window's own keys and its remembered place under
// an X server of the test's own (Xvfb): F12 saves a screenshot into the player's pictures, Shift+F12
// records the speaker into their music, F11 pauses and Shift+F11 mutes with the title
// bar saying so, each capture named on standard error. Skipped where Xvfb or xdotool
// is not installed.
#include <signal.h>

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

namespace {
namespace fs = std::filesystem;
using test_support::read_text;

// The files in `directory` once one is there (up to `patience`).
std::vector<fs::path> files_appearing(const fs::path& directory,
                                      std::chrono::milliseconds patience = std::chrono::seconds(10)) {
    std::vector<fs::path> found;
    for (auto give_up = std::chrono::steady_clock::now() + patience;
         found.empty() && std::chrono::steady_clock::now() < give_up;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::error_code ec;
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
    for (auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         std::chrono::steady_clock::now() < give_up;) {
        answer = test_support::run_xdotool(tool, scratch, arguments).output;
        if (answer.find(part) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return answer;
}

std::string title_with(const fs::path& tool, const fs::path& scratch, const std::string& window, const std::string& part) {
    return answer_with(tool, scratch, {"getwindowname", window}, part);
}

std::string geometry_with(const fs::path& tool, const fs::path& scratch, const std::string& window,
                          const std::string& part) {
    return answer_with(tool, scratch, {"getwindowgeometry", window}, part);
}

TEST(WindowHotkeys, CapturesGoToThePlayersDirectoriesAndPauseAndMuteShowInTheTitle) {
#ifndef TANGLOO_WINDOW_SDL
    GTEST_SKIP() << "this build has no window host";
#endif
    const auto xvfb = test_support::on_path("Xvfb");
    const auto tool = test_support::on_path("xdotool");
    if (!xvfb || !tool) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps.sh --tests)";
    const test_support::ScratchDirectory scratch("window_hotkeys");
    const test_support::VirtualDisplay display(*xvfb, scratch.path() / "xvfb.log");
    ASSERT_FALSE(display.name().empty());
    const test_support::DesktopEnvironment desktop(display.name());
    const fs::path home = scratch.path() / "home";
    const fs::path game = scratch.path() / "game";
    fs::create_directories(game);
    fs::create_directories(home);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_PICTURES_DIR");
    unsetenv("XDG_MUSIC_DIR");
    const fs::path log = scratch.path() / "tangloo.log";
    const pid_t tangloo = test_support::spawn({TANGLOO_EXECUTABLE, "--dir", game.string(), "--settings", "none"}, log);
    setenv("HOME", saved_home.c_str(), 1);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_GT(tangloo, 0);
    const auto window = test_support::visible_window(*tool, scratch.path(), tangloo);
    ASSERT_TRUE(window) << read_text(log);

    // Until the first picture is up there is nothing to take: F12 until there is.
    std::vector<fs::path> shots;
    for (int tries = 0; tries < 20 && shots.empty(); ++tries) {
        test_support::run_xdotool(*tool, scratch.path(), {"key", "--window", *window, "F12"});
        shots = files_appearing(home / "Pictures" / "Tangloo", std::chrono::milliseconds(500));
    }
    ASSERT_FALSE(shots.empty()) << read_text(log);
    EXPECT_EQ(shots[0].extension(), ".png");
    EXPECT_EQ(read_text(shots[0]).substr(1, 3), "PNG");

    test_support::run_xdotool(*tool, scratch.path(), {"key", "--window", *window, "F11"});
    EXPECT_NE(title_with(*tool, scratch.path(), *window, "paused").find("paused"), std::string::npos);
    test_support::run_xdotool(*tool, scratch.path(), {"key", "--window", *window, "shift+F11"});
    const std::string both = title_with(*tool, scratch.path(), *window, "muted");
    EXPECT_TRUE(both.find("paused") != std::string::npos && both.find("muted") != std::string::npos) << both;
    test_support::run_xdotool(*tool, scratch.path(), {"key", "--window", *window, "F11", "shift+F11"});
    const std::string resumed = title_with(*tool, scratch.path(), *window, "Tangloo\n");
    EXPECT_EQ(resumed, "Tangloo\n");

    test_support::run_xdotool(*tool, scratch.path(), {"key", "--window", *window, "shift+F12"});
    EXPECT_NE(title_with(*tool, scratch.path(), *window, "recording").find("recording"), std::string::npos);
    test_support::run_xdotool(*tool, scratch.path(), {"key", "--window", *window, "shift+F12"});
    const auto recordings = files_appearing(home / "Music" / "Tangloo");
    ASSERT_EQ(recordings.size(), 1u) << read_text(log);
    EXPECT_EQ(read_text(recordings[0]).substr(0, 4), "RIFF");

    kill(tangloo, SIGTERM);
    test_support::wait_for(tangloo);
    const std::string said = read_text(log);
    EXPECT_NE(said.find("screenshot saved as " + shots[0].string()), std::string::npos) << said;
    EXPECT_NE(said.find("sound recording saved as " + recordings[0].string()), std::string::npos) << said;
}

// The window opens where the last run left it, and the next run finds it where this one
// was closed.
TEST(WindowState, TheWindowReturnsToItsPlaceAndSize) {
#ifndef TANGLOO_WINDOW_SDL
    GTEST_SKIP() << "this build has no window host";
#endif
    const auto xvfb = test_support::on_path("Xvfb");
    const auto tool = test_support::on_path("xdotool");
    if (!xvfb || !tool) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps.sh --tests)";
    const test_support::ScratchDirectory scratch("window_state");
    const test_support::VirtualDisplay display(*xvfb, scratch.path() / "xvfb.log", "1280x1024x24");
    ASSERT_FALSE(display.name().empty());
    const test_support::DesktopEnvironment desktop(display.name());
    const fs::path state = scratch.path() / "state";
    const fs::path game = scratch.path() / "game";
    fs::create_directories(game);
    fs::create_directories(state / "tangloo");
    std::ofstream(state / "tangloo" / "window.ini") << "x=100\ny=120\nwidth=800\nheight=600\nfullscreen=no\n";
    const std::string saved_state = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path log = scratch.path() / "tangloo.log";
    const pid_t tangloo = test_support::spawn({TANGLOO_EXECUTABLE, "--dir", game.string(), "--settings", "none"}, log);
    setenv("XDG_STATE_HOME", saved_state.c_str(), 1);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_GT(tangloo, 0);
    const auto window = test_support::visible_window(*tool, scratch.path(), tangloo);
    ASSERT_TRUE(window) << read_text(log);
    // A window is mapped first and placed after: wait for the place, not the size it has from the start.
    std::string geometry = geometry_with(*tool, scratch.path(), *window, "Position: 100,120");
    EXPECT_NE(geometry.find("Position: 100,120"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Geometry: 800x600"), std::string::npos) << geometry;

    test_support::run_xdotool(*tool, scratch.path(), {"windowsize", *window, "960", "720"});
    test_support::run_xdotool(*tool, scratch.path(), {"windowmove", *window, "30", "40"});
    geometry_with(*tool, scratch.path(), *window, "960x720");
    geometry = geometry_with(*tool, scratch.path(), *window, "Position: 30,40");
    kill(tangloo, SIGTERM);
    EXPECT_EQ(test_support::wait_for(tangloo), 0) << read_text(log);
    const std::string kept = read_text(state / "tangloo" / "window.ini");
    EXPECT_NE(kept.find("x=30\ny=40\nwidth=960\nheight=720\nfullscreen=no"), std::string::npos) << kept;

    // A chosen size wins over the remembered one, centred on the remembered place.
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    const pid_t sized = test_support::spawn(
        {TANGLOO_EXECUTABLE, "--dir", game.string(), "--settings", "none", "--window-size", "640x480"}, log);
    setenv("XDG_STATE_HOME", saved_state.c_str(), 1);
    ASSERT_GT(sized, 0);
    const auto second = test_support::visible_window(*tool, scratch.path(), sized);
    ASSERT_TRUE(second) << read_text(log);
    geometry = geometry_with(*tool, scratch.path(), *second, "Position: 190,160");
    EXPECT_NE(geometry.find("Position: 190,160"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Geometry: 640x480"), std::string::npos) << geometry;
    kill(sized, SIGTERM);
    test_support::wait_for(sized);
}

// A remembered size no window can have is forgotten: the window opens at its default
// size (not headless) and the file holds that size from then on.
TEST(WindowState, ASizeNoWindowCanHaveOpensTheDefault) {
#ifndef TANGLOO_WINDOW_SDL
    GTEST_SKIP() << "this build has no window host";
#endif
    const auto xvfb = test_support::on_path("Xvfb");
    const auto tool = test_support::on_path("xdotool");
    if (!xvfb || !tool) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps.sh --tests)";
    const test_support::ScratchDirectory scratch("window_state_huge");
    const test_support::VirtualDisplay display(*xvfb, scratch.path() / "xvfb.log", "1600x1200x24");
    ASSERT_FALSE(display.name().empty());
    const test_support::DesktopEnvironment desktop(display.name());
    const fs::path state = scratch.path() / "state", game = scratch.path() / "game";
    fs::create_directories(game);
    fs::create_directories(state / "tangloo");
    std::ofstream(state / "tangloo" / "window.ini") << "x=10\ny=10\nwidth=16385\nheight=600\nfullscreen=no\n";
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path log = scratch.path() / "tangloo.log";
    const pid_t tangloo = test_support::spawn({TANGLOO_EXECUTABLE, "--dir", game.string(), "--settings", "none"}, log);
    unsetenv("XDG_STATE_HOME");
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_GT(tangloo, 0);
    const auto window = test_support::visible_window(*tool, scratch.path(), tangloo);
    ASSERT_TRUE(window) << read_text(log);
    const std::string geometry = geometry_with(*tool, scratch.path(), *window, "1280x960");
    EXPECT_NE(geometry.find("Geometry: 1280x960"), std::string::npos) << geometry;
    // Written again at once, before the window closes.
    const std::string rewritten = read_text(state / "tangloo" / "window.ini");
    EXPECT_NE(rewritten.find("width=1280\nheight=960\n"), std::string::npos) << rewritten;
    kill(tangloo, SIGTERM);
    EXPECT_EQ(test_support::wait_for(tangloo), 0) << read_text(log);
}

}  // namespace
