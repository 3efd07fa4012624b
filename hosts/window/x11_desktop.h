// x11_desktop.h: what the window asks of an X display server that SDL leaves
// undone: whether a window manager is there to make a window fullscreen, and no
// wake-ups for the pointer's motion over other programs' windows.
#pragma once

#include <SDL.h>

#ifdef TANGLOO_WINDOW_X11
#include <X11/Xlib.h>

#include <optional>
#endif

namespace window {

#ifdef TANGLOO_WINDOW_X11
// The X display SDL opened and the X window of `window`; nothing off X.
struct XWindowOf {
    Display* display = nullptr;
    ::Window window = 0;
};
std::optional<XWindowOf> x_window_of(SDL_Window* window);
#endif

// Whether asking for fullscreen makes `window` fill its screen: true unless the
// display server is X with no window manager that does fullscreen (none at all, or
// one that knows nothing of fullscreen windows).
bool desktop_does_fullscreen(SDL_Window* window);

// Whether a window manager that follows the desktop conventions (EWMH) is running on
// the X display of `window`; false off X.
bool desktop_has_window_manager(SDL_Window* window);

// SDL asks X for every pointer motion on the whole screen (for relative motion,
// which this window never uses), so the program would wake on each move anywhere;
// this takes that request back. Nothing off X.
void ignore_pointer_elsewhere(SDL_Window* window);

}  // namespace window
