// x_display_posix.cpp: processes, Xvfb and the desktop environment for window tests.
#include "tests/support/x_display_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/child_process.h"
#include "tests/support/program_run.h"

// Runs outside programs for window tests and compares what they put on screen. A VirtualDisplay
// starts Xvfb through spawn and learns its name; a DesktopEnvironment then changes this process's
// own environment, which children receive through environ, so it must exist before the program
// under test is spawned. Pictures from a window grab or a headless run both pass through
// read_picture into the same RGB form, which differences compares pixel by pixel.
extern char** environ;

namespace test_support {

namespace fs = std::filesystem;

std::optional<fs::path> on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir) / name;
        // Empty PATH entries are skipped, so "/a::/b" tries only /a and /b and not the current
        // directory.
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

pid_t spawn(std::vector<std::string> argv, const fs::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Must follow the open of descriptor 1: the actions run in order, and stderr is to share that
    // opened file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    // The pointers lead into argv, which is this function's own copy and outlives the posix_spawn
    // call.
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so args[0] has to be a path such as on_path returns.
    // Errors come back as the return value.
    const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

int wait_for(pid_t pid) {
    int status = 0;
    // A signal handled here can interrupt the wait before the child has ended, so EINTR tries
    // again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    // An exit code of 3 gives 3; an end by SIGTERM (15) gives 128 + 15 = 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

Picture read_picture(const std::string& converter, const fs::path& scratch) {
    const fs::path ppm = scratch / "picture.ppm";
    ChildRequest convert;
    // ppmtoppm brings each netpbm format to PPM, so only one header has to be parsed below. The
    // shell reports the status of this last command in the pipeline.
    convert.argv = {"/bin/sh", "-c", converter + " | ppmtoppm > '" + ppm.string() + "'"};
    convert.working_directory = scratch;
    convert.output_file = scratch / "convert.log";
    Picture picture;
    if (run_child(convert).status != 0) return picture;
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    // Takes the single whitespace character after the maximum; left in place, it would shift every
    // colour byte by one.
    in.get();
    picture.rgb.resize(size_t(picture.width) * size_t(picture.height) * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
    // A read that comes up short sets the stream's fail state, so a truncated file yields an empty
    // picture and not a partly filled one.
    if (magic != "P6" || !in) picture = {};
    return picture;
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

XdotoolAnswer run_xdotool(const fs::path& xdotool, const fs::path& scratch, std::vector<std::string> arguments) {
    ChildRequest request;
    request.argv = {xdotool.string()};
    request.argv.insert(request.argv.end(), arguments.begin(), arguments.end());
    request.working_directory = scratch;
    request.output_file = scratch / "xdotool.log";
    request.time_limit = std::chrono::seconds(10);
    const bool ok = run_child(request).status == 0;
    return {ok, read_text(request.output_file)};
}

std::optional<std::string> visible_window(const fs::path& xdotool, const fs::path& scratch, pid_t tangloo) {
    ChildRequest search;
    search.argv = {xdotool.string(), "search", "--onlyvisible", "--name", "^Tangloo$"};
    search.working_directory = scratch;
    search.output_file = scratch / "search.log";
    search.time_limit = std::chrono::seconds(10);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < give_up) {
        if (run_child(search).status == 0) {
            // Several windows may match; the first id listed is taken.
            std::ifstream found(search.output_file);
            std::string id;
            found >> id;
            return id;
        }
        // With WNOHANG, 0 means still running. Any other result also collects the exit status,
        // which a later wait_for can then no longer get.
        if (waitpid(tangloo, nullptr, WNOHANG) != 0) return std::nullopt;  // ended (or gone) without one
        usleep(20000);
    }
    return std::nullopt;
}

VirtualDisplay::VirtualDisplay(const fs::path& xvfb, const fs::path& log, const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) return;
    // Xvfb picks a free display and writes its number and a newline to the inherited pipe end.
    pid_ = spawn({xvfb.string(), "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"}, log);
    // With this copy open, the read below would never see end of file if Xvfb died without writing
    // a number.
    close(fds[1]);
    std::string number;
    char c = 0;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    // Also keeps kill from getting -1, which would signal every process it may reach.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    wait_for(pid_);
}

DesktopEnvironment::DesktopEnvironment(const std::string& display) {
    // ASAN_OPTIONS stays last, because saved_.back() is read as its old value below.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "DBUS_SESSION_BUS_ADDRESS", "ASAN_OPTIONS"}) {
        const char* value = std::getenv(name);
        // An unset variable is kept as nullopt, apart from an empty one, so the destructor can
        // unset it again.
        saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    // No session bus: without an address libdbus forks a launcher for one while SDL
    // starts, and that fork can hang inside a sanitizer build's allocator.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tangloo-tests-have-no-session-bus", 1);
    // In a sanitizer build, what the X, GL and D-Bus libraries keep until exit is not
    // the program's to free; the headless tests check the program's leaks.
    const auto& asan = saved_.back().second;
    // Appended to options already set: "a=1" becomes "a=1:detect_leaks=0". It affects programs
    // started from now on.
    setenv("ASAN_OPTIONS", ((asan ? *asan + ":" : std::string()) + "detect_leaks=0").c_str(), 1);
}

DesktopEnvironment::~DesktopEnvironment() {
    for (const auto& [name, value] : saved_) {
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
}

long differences(const Picture& window, const Picture& shot, int k) {
    // A 320x200 shot at k = 2 covers 640x400; in a 1024x768 window it starts at left 192, top 184.
    // Window pixels outside that area are not compared.
    const int left = (window.width - shot.width * k) / 2, top = (window.height - shot.height * k) / 2;
    if (left < 0 || top < 0) return -1;
    long count = 0;
    for (int y = 0; y < shot.height * k; ++y)
        for (int x = 0; x < shot.width * k; ++x)
            for (int c = 0; c < 3; ++c)
                if (window.rgb[(size_t(y + top) * size_t(window.width) + size_t(x + left)) * 3 + size_t(c)] !=
                    shot.rgb[(size_t(y / k) * size_t(shot.width) + size_t(x / k)) * 3 + size_t(c)]) {
                    ++count;
                    // One differing channel is enough, so a pixel counts once.
                    break;
                }
    return count;
}

Grabbed grab_until_shown(const std::string& display, const fs::path& scratch, const Picture& shot, int width, int height) {
    const std::string grab = "xwd -silent -name Tangloo -display " + display + " 2>/dev/null | convert xwd:- ppm:-";
    Grabbed last;
    for (auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         std::chrono::steady_clock::now() < give_up;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        last.window = read_picture(grab, scratch);
        last.differing = differences(last.window, shot, 2);
        // The size is checked separately, since differences accepts a larger window as long as the
        // middle matches.
        if (last.differing == 0 && last.window.width == width && last.window.height == height) break;
    }
    return last;
}

std::vector<Picture> headless_shots(const fs::path& scratch, const std::string& script,
                                    const std::vector<std::string>& files) {
    ProgramRun headless("window_shot");
    std::vector<Picture> shots(files.size());
    // shots already has one empty picture per file, so callers can index it after a failed run
    // too.
    if (headless.run(script, {"--no-mouse"}) != 0) return shots;
    for (size_t i = 0; i < files.size(); ++i)
        shots[i] = read_picture("pngtopnm '" + (headless.root() / files[i]).string() + "'", scratch);
    return shots;
}

bool has_picture_tools() {
    return on_path("Xvfb") && on_path("xwd") && on_path("convert") && on_path("pngtopnm");
}

}  // namespace test_support
