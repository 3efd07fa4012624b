// early_window.h: on X, the window shown before SDL's video has started. SDL's start
// (its libraries' X connection, extensions, keyboard and input method) takes longer
// than the program needs for its first picture, so the window host first opens the
// window on a lighter X connection of its own, at the place and size SDL would give
// it, with the first picture as the background the X server paints as it maps it;
// SDL then starts, on a server no longer busy with that window, takes the same window
// over (SDL_CreateWindowFrom) and draws from then on. The player sees one window,
// whose first picture comes as soon as the program has it.
// Where there is no X (or X in the build), nothing is opened and SDL opens the window.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "hosts/window/picture_scaler.h"
#include "hosts/window/window_geometry.h"
#include "hosts/window/window_host.h"
#include "hosts/window/window_state.h"

namespace window {

class EarlyWindow {
public:
    // Whether a window may be opened early: X in this build, and the X display the one
    // SDL is about to start on.
    static bool wanted();

    // Opens the window `window_geometry` gives for `scale` and `placement` on the X
    // screen, waits for the program's first picture (from `host`) until `picture_by`,
    // and maps the window only with it.
    EarlyWindow(WindowHost& host, PixelShape shape, int scale, std::optional<hosts::WindowPlacement> placement,
                std::chrono::steady_clock::time_point picture_by);
    // The window goes with the connection; SDL must have let go of it first.
    ~EarlyWindow();
    EarlyWindow(const EarlyWindow&) = delete;
    EarlyWindow& operator=(const EarlyWindow&) = delete;

    struct Opened {
        unsigned long window = 0;  // the X window
        WindowGeometry geometry;
        bool mapped = false;  // with the first picture in it
    };
    // The window, if one was opened.
    const std::optional<Opened>& opened() const { return opened_; }
    // The window is not wanted after all (SDL opens its own), or SDL is done with it:
    // it goes now.
    void close();
    // From now on what X sends to the window, which only this connection (the one that
    // opened it) receives, is passed on to `sdl_window`, opened by SDL's, with the
    // window it was for unchanged: SDL handles it as sent to the window itself.
    bool pass_on_to(SDL_Window* sdl_window);

    // The hand-over, on SDL's side, once SDL_CreateWindowFrom has the window: SDL's
    // connection is told of the window's events as a window SDL opened is, and SDL is
    // told where the window is and what frame the desktop put round it.
    static void hand_over(SDL_Window* window);
    // Maps the taken-over window if it is not yet and gives it the keyboard where no
    // window manager does; SDL_ShowWindow would ask for the keyboard before a window
    // manager has mapped the window, which X refuses with an error that ends the process.
    static void show(SDL_Window* window);
    // Hides the taken-over window and waits (a moment at most) until X says it is
    // unmapped, as SDL does for its own windows and not for one it took over: the
    // window manager has let go of its frame before SDL reads another event about it.
    static void hide(SDL_Window* window);
    // Once SDL has drawn the window: the first picture as its background is dropped, so
    // that a resize is not first filled with it.
    static void drop_background(SDL_Window* window);

private:
    void open(WindowHost& host, PixelShape shape, int scale, const std::optional<hosts::WindowPlacement>& placement,
              std::chrono::steady_clock::time_point picture_by);

    struct Connection;
    std::unique_ptr<Connection> x_;
    std::optional<Opened> opened_;
    std::thread passing_on_;
};

}  // namespace window
