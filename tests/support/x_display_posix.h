// x_display_posix.h: what window tests need to run the real program under an X server
// of their own: finding tools, starting processes, Xvfb on a free display and an
// environment whose only display server is it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// The executable `name` on PATH, if there is one.
std::optional<std::filesystem::path> on_path(const std::string& name);

// Starts `argv` with this process's environment and open files (so a pipe made here
// reaches it); stdout and stderr go to `output`. -1 when it cannot start.
pid_t spawn(std::vector<std::string> argv, const std::filesystem::path& output);

// Its exit status; 128 + the signal number when a signal ended it.
int wait_for(pid_t pid);

// The whole text of `path`; empty when it cannot be read.
std::string read_text(const std::filesystem::path& path);

// A picture as 8-bit RGB, row-major; empty when it could not be read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// A picture through `converter`, a shell pipeline that writes it in any format netpbm
// reads (run in `scratch`).
Picture read_picture(const std::string& converter, const std::filesystem::path& scratch);

// The pixels of `window` that differ from `shot` enlarged `k` times in its middle; -1
// when it does not fit there.
long differences(const Picture& window, const Picture& shot, int k);

// The window named Tangloo on `display`, grabbed until it is `width` x `height` and
// shows `shot` enlarged twice in its middle (up to 30 s); what it showed last.
struct Grabbed {
    Picture window;
    long differing = -1;
};
Grabbed grab_until_shown(const std::string& display, const std::filesystem::path& scratch, const Picture& shot, int width,
                         int height);

// The pictures `files` a headless run of `script` (without a mouse, so no pointer on
// it) shot; empty ones when the run failed.
std::vector<Picture> headless_shots(const std::filesystem::path& scratch, const std::string& script,
                                    const std::vector<std::string>& files);

// Xvfb, xwd, ImageMagick and netpbm, as grab_until_shown needs them.
bool has_picture_tools();

// What one run of xdotool said, and whether it succeeded.
struct XdotoolAnswer {
    bool ok = false;
    std::string output;
};

// Runs xdotool with `arguments` in `scratch` (at most 10 s); its output is also left in
// `scratch`/xdotool.log.
XdotoolAnswer run_xdotool(const std::filesystem::path& xdotool, const std::filesystem::path& scratch,
                          std::vector<std::string> arguments);

// Asks the X server every 20 ms for a visible window named Tangloo, until one is there
// (its id), the program `tangloo` has ended or 30 s have passed.
std::optional<std::string> visible_window(const std::filesystem::path& xdotool, const std::filesystem::path& scratch,
                                          pid_t tangloo);

// An X server on a display number it picks itself, so simultaneous runs never meet.
class VirtualDisplay {
public:
    // `screen` is Xvfb's WIDTHxHEIGHTxDEPTH.
    VirtualDisplay(const std::filesystem::path& xvfb, const std::filesystem::path& log,
                   const std::string& screen = "1024x768x24");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }  // empty when it did not start

private:
    pid_t pid_ = -1;
    std::string name_;
};

// The environment of a desktop whose only display server is `display`, for its lifetime.
class DesktopEnvironment {
public:
    explicit DesktopEnvironment(const std::string& display);
    ~DesktopEnvironment();
    DesktopEnvironment(const DesktopEnvironment&) = delete;
    DesktopEnvironment& operator=(const DesktopEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace test_support
