// video_driver.h: choosing SDL's video driver: one that puts a window on the desktop,
// tried by name so SDL never settles on a driver that draws nowhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace window {

// Whether SDL's video driver `driver` puts a window where a player can see it. With
// no display server SDL settles for a driver that draws nowhere (offscreen, dummy);
// that counts only when the player asked for it (SDL_VIDEODRIVER).
bool driver_shows_a_window(std::string_view driver, bool chosen_by_player);

// What decides which of the built-in drivers are worth trying, and how often.
struct DesktopSession {
    bool x_display_named = false;        // DISPLAY is set
    bool wayland_display_named = false;  // WAYLAND_DISPLAY is set
    bool runtime_dir_usable = false;     // XDG_RUNTIME_DIR names a directory
    bool wayland_path_absolute = false;  // WAYLAND_DISPLAY is a socket path of its own
    bool x_socket_present = false;       // DISPLAY names a local server whose socket exists
};

struct DriverAttempt {
    std::string driver;
    int attempts = 1;
    bool operator==(const DriverAttempt&) const = default;
};

// The drivers to try, in SDL's order: those that show a window, less Wayland where it
// cannot find its socket (it would only print its own complaint). A display server
// that was named but refused the connection is asked again: a busy server turns
// connections away for a moment (EAGAIN) while its queue of new clients is full; a
// local X server whose socket is there is certainly running, so it is asked for longer.
std::vector<DriverAttempt> drivers_to_try(const std::vector<std::string>& built_in, const DesktopSession& session);

// Starts SDL's video subsystem on a driver that shows a window, or on the player's
// SDL_VIDEODRIVER. On failure video is not running and `why_not` says what each
// driver answered.
bool start_video(std::string& why_not);

// The driver start_video tries first: the player's SDL_VIDEODRIVER, else the first
// of drivers_to_try for this session; empty when there is none.
std::string first_video_driver();

}  // namespace window
