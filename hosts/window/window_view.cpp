// window_view.cpp: the window, its surface, and painting the changed parts of the picture.
#include "hosts/window/window_view.h"

#include <algorithm>
#include <iostream>
#include <string_view>

#include "hosts/window/window_geometry.h"
#include "hosts/window/window_scale.h"
#include "hosts/window/x11_desktop.h"

namespace window {
namespace {
constexpr int base_width = picture_base_width;
constexpr int base_height = picture_base_height;
}  // namespace

WindowView::~WindowView() {
    if (own_canvas_) SDL_FreeSurface(own_canvas_);
    close();
}

void WindowView::close() {
    if (wake_window_) SDL_DestroyWindow(wake_window_);
    wake_window_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // SDL leaves a window it took over to the one that opened it.
    if (taken_over_) taken_over_->close();
    taken_over_ = nullptr;
}

namespace {
// The screens as SDL sees them.
ScreenLayout sdl_screens(int fallback_width, int fallback_height) {
    ScreenLayout layout;
    SDL_Rect first{0, 0, fallback_width, fallback_height};
    SDL_GetDisplayBounds(0, &first);
    SDL_Rect usable = first;
    SDL_GetDisplayUsableBounds(0, &usable);
    layout.first = {first.x, first.y, first.w, first.h};
    layout.first_usable = {usable.x, usable.y, usable.w, usable.h};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) == 0) layout.screens.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return layout;
}
}  // namespace

bool WindowView::open(PixelShape shape, int scale, bool fullscreen, const std::optional<hosts::WindowPlacement>& placement,
                      std::string& error, EarlyWindow* early) {
    close();  // a second try at another size
    laid_out_w_ = laid_out_h_ = 0;
    shape_ = shape;
    const ScreenLayout screens = sdl_screens(base_width * 2, base_height * 2);
    const WindowGeometry geometry = window_geometry(scale, placement, screens);
    if (geometry.scale < scale)
        std::cerr << "tangloo: --scale " << scale << " does not fit this screen (" << screens.first_usable.w << " x "
                  << screens.first_usable.h << " usable); using --scale " << geometry.scale << "\n";
    scale_ = geometry.scale;
    const int x = geometry.x, y = geometry.y, width = geometry.width, height = geometry.height;
    // On X11 the window's pixels go straight to the server (shared memory where it
    // can); SDL would otherwise put a texture, and with it the whole GL stack, in
    // between, which without a GPU costs far more than it saves. A player's own
    // choice of the hint stands.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window opened early is this one when it has this place and size.
    const std::optional<EarlyWindow::Opened> opened = early ? early->opened() : std::nullopt;
    if (opened && !fullscreen && opened->geometry == geometry && driver && std::string_view(driver) == "x11") {
        window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(uintptr_t(opened->window)));
        // What X sends "to a window" (the window manager's close and pings, a drop, and
        // SDL's own wake-ups from other threads, which go to its newest window) reaches
        // only the connection that opened that window: a hidden window of SDL's own,
        // opened last, takes SDL's wake-ups, and the early connection passes on to it
        // what comes for the window taken over.
        if (window_) wake_window_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
        if (window_ && wake_window_ && early->pass_on_to(wake_window_)) {
            taken_over_ = early;
            EarlyWindow::hand_over(window_);
        } else {
            close();
        }
    }
    if (early && !taken_over_) early->close();
    // Opened at its place and size and kept hidden until it has the program's first
    // picture: no black frame, no resize, nothing of what lay under it.
    if (!window_) {
        const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
        window_ = SDL_CreateWindow("Tangloo", x, y, width, height, flags);
    }
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, base_width / 2, base_height / 2);
    if (taken_over_) SDL_SetWindowResizable(window_, SDL_TRUE);  // SDL takes a window over as fixed
    windowed_ = {x, y, width, height, false};
    full_ = Fullscreen::off;
    ignore_pointer_elsewhere(window_);
    // Fullscreen only now that there is a window to ask the desktop about.
    if (fullscreen) toggle_fullscreen();
    if (!canvas()) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

void WindowView::show() {
    if (mapped_ || !window_) return;
    if (taken_over_) EarlyWindow::show(window_);
    else SDL_ShowWindow(window_);
    mapped_ = true;
    // The surface holds the picture already, unless the window got another size.
    if (canvas() && painted_whole_) SDL_UpdateWindowSurface(window_);
    else redraw();
    if (taken_over_) EarlyWindow::drop_background(window_);
}

void WindowView::hide() {
    if (!window_) return;
    if (taken_over_) EarlyWindow::hide(window_);
    else SDL_HideWindow(window_);
}

SDL_Surface* WindowView::canvas() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return nullptr;
    if (surface->w != laid_out_w_ || surface->h != laid_out_h_) lay_out(surface);
    if (surface->format->BytesPerPixel == 4) return surface;
    // A display of another depth: paint in 32 bits, then let SDL convert.
    if (!own_canvas_ || own_canvas_->w != surface->w || own_canvas_->h != surface->h) {
        if (own_canvas_) SDL_FreeSurface(own_canvas_);
        own_canvas_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
    }
    return own_canvas_;
}

void WindowView::lay_out(SDL_Surface* surface) {
    painted_whole_ = false;
    laid_out_w_ = surface->w;
    laid_out_h_ = surface->h;
    scaler_.configure(shown_.width, shown_.height,
                      picture_rect(shape_, scale_, surface->w, surface->h, shown_.width, shown_.height));
}

void WindowView::update(const machine::Frame& frame, const std::vector<machine::RowRange>& rows,
                        const machine::PointerOverlay* pointer) {
    if (frame.width <= 0 || frame.height <= 0 || frame.pixels.size() < size_t(frame.width) * size_t(frame.height)) return;
    if (frame.width != plain_.width || frame.height != plain_.height) {
        plain_ = frame;
        shown_ = frame;
        if (pointer) pointer_ = *pointer;
        laid_out_w_ = 0;  // a new picture size: lay it out again
        redraw();
        return;
    }
    std::vector<Rect> areas;
    const auto copy_rows = [&](int first, int end) {
        std::copy(frame.pixels.begin() + ptrdiff_t(first * frame.width), frame.pixels.begin() + ptrdiff_t(end * frame.width),
                  plain_.pixels.begin() + ptrdiff_t(first * frame.width));
        std::copy(frame.pixels.begin() + ptrdiff_t(first * frame.width), frame.pixels.begin() + ptrdiff_t(end * frame.width),
                  shown_.pixels.begin() + ptrdiff_t(first * frame.width));
        areas.push_back({0, first, frame.width, end - first});
    };
    for (const machine::RowRange& range : rows) copy_rows(range.first, range.end);
    if (pointer && !(*pointer == pointer_)) {
        // Take back what the old pointer covered.
        for (int y = pointer_.y; y < pointer_.y + pointer_.height; ++y)
            std::copy_n(&plain_.pixels[size_t(y) * size_t(frame.width) + size_t(pointer_.x)], pointer_.width,
                        &shown_.pixels[size_t(y) * size_t(frame.width) + size_t(pointer_.x)]);
        if (pointer_.shown()) areas.push_back({pointer_.x, pointer_.y, pointer_.width, pointer_.height});
        pointer_ = *pointer;
        if (pointer_.shown()) areas.push_back({pointer_.x, pointer_.y, pointer_.width, pointer_.height});
    }
    const bool pointer_fits = pointer_.x >= 0 && pointer_.y >= 0 && pointer_.x + pointer_.width <= frame.width &&
                              pointer_.y + pointer_.height <= frame.height;
    if (!pointer_fits) pointer_ = {};
    machine::draw_overlay(shown_, pointer_);
    if (!areas.empty()) paint(areas);
}

void WindowView::paint(const std::vector<Rect>& areas) {
    SDL_Surface* target = canvas();
    if (!target) return;
    const SDL_PixelFormat& format = *target->format;
    const PixelLayout layout{format.Rshift, format.Gshift, format.Bshift};
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    painted_.clear();
    for (const Rect& area : areas) {
        const Rect out = scaler_.paint(shown_, area, static_cast<uint32_t*>(target->pixels), target->pitch / 4, layout);
        if (!out.empty()) painted_.push_back({out.x, out.y, out.w, out.h});
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (target == own_canvas_) {
        for (SDL_Rect rect : painted_) SDL_BlitSurface(own_canvas_, &rect, SDL_GetWindowSurface(window_), &rect);
    }
    if (!painted_.empty() && mapped_) SDL_UpdateWindowSurfaceRects(window_, painted_.data(), int(painted_.size()));
}

void WindowView::redraw() {
    SDL_Surface* target = canvas();
    if (!target) return;
    // Black around the picture; the picture paints the rest.
    const Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
    const Rect r = scaler_.picture();
    if (shown_.width > 0 && r.w > 0 && r.h > 0) {
        const SDL_Rect around[4] = {{0, 0, target->w, r.y},
                                    {0, r.y + r.h, target->w, target->h - r.y - r.h},
                                    {0, r.y, r.x, r.h},
                                    {r.x + r.w, r.y, target->w - r.x - r.w, r.h}};
        for (const SDL_Rect& band : around)
            if (band.w > 0 && band.h > 0) SDL_FillRect(target, &band, black);
    } else {
        SDL_FillRect(target, nullptr, black);
    }
    if (shown_.width > 0) {
        const PixelLayout layout{target->format->Rshift, target->format->Gshift, target->format->Bshift};
        if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
        scaler_.paint(shown_, {0, 0, shown_.width, shown_.height}, static_cast<uint32_t*>(target->pixels), target->pitch / 4,
                      layout);
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    }
    if (target == own_canvas_) SDL_BlitSurface(own_canvas_, nullptr, SDL_GetWindowSurface(window_), nullptr);
    painted_whole_ = true;
    if (mapped_) SDL_UpdateWindowSurface(window_);
}

std::chrono::nanoseconds WindowView::refresh_period() const {
    SDL_DisplayMode mode{};
    const int hz = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    return std::chrono::nanoseconds(1'000'000'000 / hz);
}

void WindowView::expose() {
    if (mapped_) SDL_UpdateWindowSurface(window_);
}

bool WindowView::fullscreen() const {
    return full_ == Fullscreen::by_hand || (window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP));
}

hosts::WindowPlacement WindowView::placement() const {
    if (kept_) return *kept_;
    if (!window_) return windowed_;
    if (fullscreen()) {
        hosts::WindowPlacement full = windowed_;
        full.fullscreen = true;
        return full;
    }
    hosts::WindowPlacement now;
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.width, &now.height);
    // The place of the frame's outer corner: a window manager puts a new window's frame
    // where the window asks to open, so that is where the next one asks to be.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
        now.x -= left;
        now.y -= top;
    }
    return now;
}

void WindowView::toggle_fullscreen() {
    if (full_ == Fullscreen::by_hand) {
        // Back to the window's own frame, place and size.
        full_ = Fullscreen::off;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_client_.w, windowed_client_.h);
        SDL_SetWindowPosition(window_, windowed_client_.x, windowed_client_.y);
        settling_ = windowed_client_;
    } else if (fullscreen()) {
        SDL_SetWindowFullscreen(window_, 0);
        full_ = Fullscreen::off;
    } else {
        windowed_ = placement();
        SDL_GetWindowPosition(window_, &windowed_client_.x, &windowed_client_.y);
        SDL_GetWindowSize(window_, &windowed_client_.w, &windowed_client_.h);
        if (desktop_does_fullscreen(window_)) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
            full_ = Fullscreen::by_desktop;
        } else {
            // No window manager to ask (SDL would take the screen's size for the
            // window's while the window keeps its own): the window itself covers its
            // screen, without a frame.
            full_ = Fullscreen::by_hand;
            SDL_Rect screen{0, 0, windowed_client_.w, windowed_client_.h};
            SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &screen);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
            SDL_RaiseWindow(window_);
            settling_ = screen;
        }
    }
    redraw();
}

void WindowView::moved() {
    if (!settling_ || !window_) return;
    // A window manager that does not do fullscreen may still frame the window, and
    // place a window moved back at its frame's corner: what it did is made good once.
    SDL_Rect now{};
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.w, &now.h);
    const SDL_Rect wanted = *settling_;
    settling_.reset();
    if (full_ == Fullscreen::by_hand) {
        SDL_Rect seen{};
        if (SDL_IntersectRect(&now, &wanted, &seen) && (seen.w < now.w || seen.h < now.h))
            SDL_SetWindowSize(window_, seen.w, seen.h);  // what lies off the screen
    } else if (now.x != wanted.x || now.y != wanted.y) {
        SDL_SetWindowPosition(window_, 2 * wanted.x - now.x, 2 * wanted.y - now.y);
    }
}

machine::PointerAt WindowView::pointer_at(int window_x, int window_y, bool& inside) const {
    int win_w = 1, win_h = 1;
    SDL_GetWindowSize(window_, &win_w, &win_h);
    // Window coordinates to surface pixels (they may differ on high-density screens).
    const long x = laid_out_w_ > 0 ? long(window_x) * laid_out_w_ / std::max(win_w, 1) : window_x;
    const long y = laid_out_h_ > 0 ? long(window_y) * laid_out_h_ / std::max(win_h, 1) : window_y;
    const Rect r = scaler_.picture();
    inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
    const long fx = std::clamp((x - r.x) * 65536 / std::max(r.w, 1), 0L, 65535L);
    const long fy = std::clamp((y - r.y) * 65536 / std::max(r.h, 1), 0L, 65535L);
    return {uint16_t(fx), uint16_t(fy)};
}

void WindowView::set_title(const std::string& state) {
    if (!window_) return;
    const std::string title = state.empty() ? "Tangloo" : "Tangloo - " + state;
    SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace window
