// x_display_posix.h: what the window tests need of an X server of their own: finding
// a tool on the PATH, starting a child with this process's environment, an Xvfb on a
// display number it picks itself, and an environment whose only display is that one.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

std::optional<std::filesystem::path> on_path(const std::string& name);

// Starts `argv` with this process's environment and open files (so a pipe made here
// reaches it); stdout and stderr go to `output`. -1 when it cannot be started.
pid_t spawn(std::vector<std::string> argv, const std::filesystem::path& output);
// Waits for a child started by spawn(); its exit status, or 128 + the signal.
int wait_for(pid_t pid);

// An X server on a display number it picks itself, so simultaneous runs never meet.
class VirtualDisplay {
public:
    VirtualDisplay(const std::filesystem::path& xvfb, const std::filesystem::path& log, const std::string& screen = "1024x768x24");
    ~VirtualDisplay();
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
    explicit DesktopEnvironment(const std::string& display);
    ~DesktopEnvironment();
    DesktopEnvironment(const DesktopEnvironment&) = delete;
    DesktopEnvironment& operator=(const DesktopEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace test_support
