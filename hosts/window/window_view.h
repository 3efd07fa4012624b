// window_view.h: the SDL window that shows the monitor: a resizable window with the
// picture letterboxed at 4:3 or in square pixels at whole multiples, fullscreen on
// request. The picture is scaled on the CPU into the window's own surface and only
// the parts that changed go to the display server, so a machine without a GPU (or
// a remote display) pays for the pixels that changed and nothing more.
#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "hosts/window/early_window.h"
#include "hosts/window/picture_scaler.h"
#include "hosts/window/window_state.h"
#include "machine/display/frame.h"
#include "machine/display/frame_keeper.h"
#include "machine/input_event.h"

namespace window {

class WindowView {
public:
    WindowView() = default;
    ~WindowView();
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    // `scale` 0 fits the picture to the window; N keeps it at whole multiples. The
    // window opens at `placement` when there is one (its position centred when
    // SDL_WINDOWPOS_CENTERED or on no screen there is now), hidden until show().
    // An `early` window opened at that very place and size is taken over instead
    // (and closed when it is not the one wanted).
    bool open(PixelShape shape, int scale, bool fullscreen, const std::optional<hosts::WindowPlacement>& placement,
              std::string& error, EarlyWindow* early = nullptr);
    // Maps the window with the picture it has by now.
    void show();
    bool shown() const { return mapped_; }
    // Takes the window off the screen (the program is ending).
    void hide();
    // `frame` changed in `rows`; `pointer` is the pointer to draw over it from now on
    // (null: the same as before).
    void update(const machine::Frame& frame, const std::vector<machine::RowRange>& rows,
                const machine::PointerOverlay* pointer);
    // Paints the whole window again (its size changed).
    void redraw();
    // Shows the window's pixels again as they are (the display server lost them).
    void expose();
    // Fullscreen on or off: by the desktop where it does fullscreen, else by the window
    // covering its screen itself.
    void toggle_fullscreen();
    bool fullscreen() const;
    // The window moved or changed its size (the desktop answering a fullscreen change).
    void moved();
    // Where the window is now: the outer corner of its frame (where a window manager
    // opens the next one) and its size; in fullscreen, where it goes back to.
    hosts::WindowPlacement placement() const;
    // Holds the placement as it is now, before the window is hidden at the end.
    void keep_placement() { kept_ = placement(); }
    // The title bar: "Tangloo", with what the host is doing ("paused", "muted") after it.
    void set_title(const std::string& state);
    // How long the display takes for one refresh.
    std::chrono::nanoseconds refresh_period() const;

    // Where a window position falls on the displayed picture, as fractions 0..65535
    // clamped to its edges; `inside` tells whether it was on the picture at all.
    machine::PointerAt pointer_at(int window_x, int window_y, bool& inside) const;
    Uint32 window_id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

private:
    void close();
    SDL_Surface* canvas();
    void paint(const std::vector<Rect>& areas);
    void lay_out(SDL_Surface* surface);

    SDL_Window* window_ = nullptr;
    EarlyWindow* taken_over_ = nullptr;  // the early window this one is, when it is
    SDL_Window* wake_window_ = nullptr;  // beside a window taken over: where SDL's wake-ups go
    SDL_Surface* own_canvas_ = nullptr;  // when the window's surface is not 32-bit
    PixelShape shape_ = PixelShape::four_by_three;
    int scale_ = 0;
    machine::Frame shown_;  // the frame with the pointer drawn over it
    machine::Frame plain_;  // the frame alone, to take back what the pointer covered
    machine::PointerOverlay pointer_;
    PictureScaler scaler_;
    int laid_out_w_ = 0;
    int laid_out_h_ = 0;
    std::vector<SDL_Rect> painted_;
    enum class Fullscreen { off, by_desktop, by_hand };
    Fullscreen full_ = Fullscreen::off;
    hosts::WindowPlacement windowed_;  // the last place and size out of fullscreen
    SDL_Rect windowed_client_{};       // the same as SDL places and sizes the window
    std::optional<SDL_Rect> settling_;  // where a fullscreen change by hand should end
    std::optional<hosts::WindowPlacement> kept_;
    bool mapped_ = false;         // shown since show()
    bool painted_whole_ = false;  // the surface holds the whole picture at its size
};

}  // namespace window
