// window_view.h: the SDL window that shows the monitor: a resizable window with the
// picture letterboxed at 4:3, sharp at any size, optionally in whole multiples only,
// fullscreen on request.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "machine/display/frame.h"
#include "machine/input_event.h"

namespace window {

class WindowView {
public:
    WindowView() = default;
    ~WindowView();
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    // `scale` 0 fits the picture to the window; N keeps it at whole multiples of 640 x 480.
    bool open(int scale, bool fullscreen, std::string& error);
    void show(const machine::Frame& frame);
    void redraw();
    void toggle_fullscreen();

    // Where a window position falls on the displayed picture, as fractions 0..65535
    // clamped to its edges; `inside` tells whether it was on the picture at all.
    machine::PointerAt pointer_at(int window_x, int window_y, bool& inside) const;
    Uint32 window_id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

private:
    SDL_Rect picture_rect() const;
    bool ensure_frame_texture(int width, int height);
    bool ensure_scaled_texture(int factor);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_texture_ = nullptr;   // the frame as rendered, drawn nearest
    SDL_Texture* scaled_texture_ = nullptr;  // a whole multiple of it, drawn smoothly
    int frame_width_ = 0;
    int frame_height_ = 0;
    int scaled_factor_ = 0;
    bool have_frame_ = false;
    bool can_target_ = false;
    int scale_ = 0;
};

}  // namespace window
