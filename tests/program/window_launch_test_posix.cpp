// window_launch_test_posix.cpp: under an X server of the test's own (Xvfb), every
// launch of the window host maps a visible window, and closing it, or "Yes" to the
// quit question, ends the program with its scores saved. Skipped where Xvfb or
// xdotool is not installed.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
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

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir) / name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// Starts `argv` with this process's environment and open files (so a pipe made here
// reaches it); stdout and stderr go to `output`.
pid_t spawn(std::vector<std::string> argv, const fs::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

int exit_status(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0); }

int wait_for(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return exit_status(status);
}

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
        if (!status_) status_ = wait_for(pid_);
        return *status_;
    }

private:
    pid_t pid_;
    std::optional<int> status_;
};

// An X server on a display number it picks itself, so simultaneous runs never meet.
class VirtualDisplay {
public:
    VirtualDisplay(const fs::path& xvfb, const fs::path& log) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = spawn({xvfb.string(), "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                     log);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        wait_for(pid_);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// The environment of a desktop whose only display server is `display`.
class DesktopEnvironment {
public:
    explicit DesktopEnvironment(const std::string& display) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "ASAN_OPTIONS"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        // In a sanitizer build, what the X, GL and D-Bus libraries keep until exit is
        // not the program's to free; the headless tests check the program's leaks.
        const auto& asan = saved_.back().second;
        setenv("ASAN_OPTIONS", ((asan ? *asan + ":" : std::string()) + "detect_leaks=0").c_str(), 1);
    }
    ~DesktopEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    DesktopEnvironment(const DesktopEnvironment&) = delete;
    DesktopEnvironment& operator=(const DesktopEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
        const pid_t pid = spawn({TANGLOO_EXECUTABLE, "--dir", game.string()}, log);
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

}  // namespace
