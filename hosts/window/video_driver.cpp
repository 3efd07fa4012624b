// video_driver.cpp: starts SDL video on the first driver that opens a display.
#include "hosts/window/video_driver.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

namespace window {
namespace {

bool is_directory(const char* path) {
    std::error_code error;
    // The error_code overload returns false for a missing or unreadable path instead of throwing.
    // The tests before it cover getenv's null for an unset variable, and an empty value.
    return path && *path && std::filesystem::is_directory(path, error);
}

bool named(const char* value) { return value && *value; }

// Whether DISPLAY (":N", ":N.S" or "unix:N") names a local X server whose socket exists.
bool local_x_socket_present(const char* display) {
    if (!named(display)) return false;
    std::string_view name(display);
    // Only four characters go, so the colon stays: "unix:0" becomes ":0" and passes the same test
    // as a plain local name. A name with a host before the colon fails there.
    if (name.starts_with("unix:")) name.remove_prefix(4);
    if (!name.starts_with(':')) return false;
    name.remove_prefix(1);
    // ":0.1" leaves "0". Without a dot find gives npos and substr takes the whole rest. Only
    // digits may go on into the socket path.
    const std::string_view number = name.substr(0, name.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return false;
    std::error_code error;
    return std::filesystem::exists("/tmp/.X11-unix/X" + std::string(number), error);
}

DesktopSession this_session() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // The values are positional and must keep the order of DesktopSession's fields. named() comes
    // before the look at wayland[0], which would otherwise read through null.
    return {named(display), named(wayland), is_directory(std::getenv("XDG_RUNTIME_DIR")),
            named(wayland) && wayland[0] == '/', local_x_socket_present(display)};
}

// Attempts at a display server that was named: about half a second in all; about
// five seconds for a local X server whose socket is there. Between attempts 50, 100,
// 150, 200, then 250 ms.
constexpr int named_server_attempts = 5;
// Pauses fall only between attempts: 5 attempts make 4 pauses, 50 + 100 + 150 + 200 = 500 ms; 22
// make 21, those 500 ms and 17 of 250 ms, 4750 ms.
constexpr int running_server_attempts = 22;
constexpr auto pause_step = std::chrono::milliseconds(50);
constexpr auto longest_pause = std::chrono::milliseconds(250);

std::vector<std::string> built_in_drivers() {
    std::vector<std::string> built_in;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) built_in.emplace_back(SDL_GetVideoDriver(i));
    return built_in;
}

}  // namespace

bool driver_shows_a_window(std::string_view driver, bool chosen_by_player) {
    if (chosen_by_player) return true;
    return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

std::vector<DriverAttempt> drivers_to_try(const std::vector<std::string>& built_in, const DesktopSession& session) {
    std::vector<DriverAttempt> drivers;
    for (const std::string& driver : built_in) {
        if (!driver_shows_a_window(driver, false)) continue;
        const bool wayland_reachable = session.runtime_dir_usable || session.wayland_path_absolute;
        if (driver == "wayland" && !wayland_reachable) continue;
        const bool named_server = (driver == "x11" && session.x_display_named) ||
                                  (driver == "wayland" && session.wayland_display_named);
        const bool running_server = driver == "x11" && session.x_socket_present;
        // The running server is tested first because an x11 driver with a socket also has DISPLAY
        // named, and the longer count must win. A driver with no named server gets one attempt.
        drivers.push_back({driver, running_server ? running_server_attempts : named_server ? named_server_attempts : 1});
    }
    return drivers;
}

bool start_video(std::string& why_not) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) {
        // The player's choice gets one attempt and no fallback, so a failure reports that driver
        // alone.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        why_not = std::string("SDL_VIDEODRIVER=") + chosen + ": " + SDL_GetError();
        return false;
    }
    why_not.clear();
    for (const auto& [driver, attempts] : drivers_to_try(built_in_drivers(), this_session())) {
        // The hint must be set before the init call, which then tries this driver alone. On
        // success it stays set.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        for (int attempt = 1; attempt <= attempts; ++attempt) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
            if (attempt < attempts) std::this_thread::sleep_for(std::min(pause_step * attempt, longest_pause));
        }
        // Read before the next driver's attempts can replace SDL's message; it holds the error of
        // this driver's last attempt.
        const std::string error = SDL_GetError();
        // The driver's name goes in front only when SDL's message does not already contain it.
        why_not += (why_not.empty() ? "no display server answered: " : "; ") +
                   (error.find(driver) == std::string::npos ? driver + ": " + error : error);
    }
    // Without the reset, a later start of SDL video would still be tied to the last driver that
    // failed.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // Still empty means the loop had no driver to try, since each one that fails adds its text.
    if (why_not.empty()) why_not = "this SDL has no video driver that opens a window";
    return false;
}

std::string first_video_driver() {
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen && *chosen) return chosen;
    // Built from the same list as start_video, so both agree on the order; nothing is started
    // here.
    const auto drivers = drivers_to_try(built_in_drivers(), this_session());
    return drivers.empty() ? std::string() : drivers.front().driver;
}

}  // namespace window
