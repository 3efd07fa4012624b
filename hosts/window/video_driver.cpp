// video_driver.cpp: starts SDL video on the first driver that opens a display.
#include "hosts/window/video_driver.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace window {
namespace {

bool is_directory(const char* path) {
    std::error_code error;
    return path && *path && std::filesystem::is_directory(path, error);
}

DesktopSession this_session() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return {is_directory(std::getenv("XDG_RUNTIME_DIR")), wayland && wayland[0] == '/'};
}

}  // namespace

bool driver_shows_a_window(std::string_view driver, bool chosen_by_player) {
    if (chosen_by_player) return true;
    return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

std::vector<std::string> drivers_to_try(const std::vector<std::string>& built_in, const DesktopSession& session) {
    std::vector<std::string> drivers;
    for (const std::string& driver : built_in) {
        if (!driver_shows_a_window(driver, false)) continue;
        if (driver == "wayland" && !session.runtime_dir_usable && !session.wayland_path_absolute) continue;
        drivers.push_back(driver);
    }
    return drivers;
}

bool start_video(std::string& why_not) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        why_not = std::string("SDL_VIDEODRIVER=") + chosen + ": " + SDL_GetError();
        return false;
    }
    std::vector<std::string> built_in;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) built_in.emplace_back(SDL_GetVideoDriver(i));
    why_not.clear();
    for (const std::string& driver : drivers_to_try(built_in, this_session())) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        const std::string error = SDL_GetError();
        why_not += (why_not.empty() ? "no display server answered: " : "; ") +
                   (error.find(driver) == std::string::npos ? driver + ": " + error : error);
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (why_not.empty()) why_not = "this SDL has no video driver that opens a window";
    return false;
}

}  // namespace window
