// window_view.cpp: window, renderer, textures and the 4:3 picture rectangle.
#include "hosts/window/window_view.h"

#include <algorithm>
#include <iostream>

#include "hosts/window/window_scale.h"

namespace window {
namespace {
constexpr int base_width = picture_base_width;
constexpr int base_height = picture_base_height;
constexpr int largest_prescale = 8;
}  // namespace

WindowView::~WindowView() {
    if (scaled_texture_) SDL_DestroyTexture(scaled_texture_);
    if (frame_texture_) SDL_DestroyTexture(frame_texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool WindowView::open(int scale, bool fullscreen, std::string& error) {
    SDL_Rect usable{};
    if (scale > 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const int fitting = fitting_scale(scale, usable.w, usable.h);
        if (fitting < scale)
            std::cerr << "tangloo: --scale " << scale << " does not fit this screen (" << usable.w << " x " << usable.h
                      << " usable); using --scale " << fitting << "\n";
        scale = fitting;
    }
    scale_ = scale;
    int width = base_width * std::max(scale, 1);
    int height = base_height * std::max(scale, 1);
    if (scale == 0) {
        // Without a scale: as large as whole multiples allow on this screen, at most 2.
        width = base_width * 2;
        height = base_height * 2;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (usable.w < width || usable.h < height + 40)) {
            width = base_width * 3 / 2;
            height = base_height * 3 / 2;
            if (usable.w < width || usable.h < height + 40) {
                width = base_width;
                height = base_height;
            }
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Tangloo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, base_width / 2, base_height / 2);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    can_target_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    redraw();
    return true;
}

SDL_Rect WindowView::picture_rect() const {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    if (scale_ > 0) {
        const int k = std::max(1, std::min(out_w / base_width, out_h / base_height));
        return {(out_w - base_width * k) / 2, (out_h - base_height * k) / 2, base_width * k, base_height * k};
    }
    int w = out_w, h = out_w * 3 / 4;
    if (h > out_h) {
        h = out_h;
        w = out_h * 4 / 3;
    }
    return {(out_w - w) / 2, (out_h - h) / 2, w, h};
}

bool WindowView::ensure_frame_texture(int width, int height) {
    if (frame_texture_ && width == frame_width_ && height == frame_height_) return true;
    if (frame_texture_) SDL_DestroyTexture(frame_texture_);
    frame_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!frame_texture_) return false;
    SDL_SetTextureScaleMode(frame_texture_, SDL_ScaleModeNearest);
    frame_width_ = width;
    frame_height_ = height;
    scaled_factor_ = 0;  // the enlarged copy no longer fits
    return true;
}

bool WindowView::ensure_scaled_texture(int factor) {
    if (!can_target_) return false;
    if (scaled_texture_ && factor == scaled_factor_) return true;
    if (scaled_texture_) SDL_DestroyTexture(scaled_texture_);
    scaled_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, frame_width_ * factor,
                                        frame_height_ * factor);
    scaled_factor_ = scaled_texture_ ? factor : 0;
    if (scaled_texture_) SDL_SetTextureScaleMode(scaled_texture_, SDL_ScaleModeLinear);
    return scaled_texture_ != nullptr;
}

void WindowView::show(const machine::Frame& frame) {
    if (frame.width <= 0 || frame.height <= 0 || frame.pixels.size() < size_t(frame.width) * size_t(frame.height)) return;
    if (!ensure_frame_texture(frame.width, frame.height)) return;
    SDL_UpdateTexture(frame_texture_, nullptr, frame.pixels.data(), frame.width * int(sizeof(uint32_t)));
    have_frame_ = true;
    redraw();
}

// The frame is first enlarged by a whole factor with hard pixel edges, then smoothed
// down to the picture rectangle: sharp pixels without uneven rows at 4:3.
void WindowView::redraw() {
    if (!renderer_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    if (have_frame_) {
        const SDL_Rect target = picture_rect();
        const int factor = std::clamp((target.h + frame_height_ - 1) / frame_height_, 1, largest_prescale);
        if (factor > 1 && ensure_scaled_texture(factor) && SDL_SetRenderTarget(renderer_, scaled_texture_) == 0) {
            SDL_RenderCopy(renderer_, frame_texture_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, scaled_texture_, nullptr, &target);
        } else {
            SDL_RenderCopy(renderer_, frame_texture_, nullptr, &target);
        }
    }
    SDL_RenderPresent(renderer_);
}

void WindowView::toggle_fullscreen() {
    const bool is_full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, is_full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw();
}

machine::PointerAt WindowView::pointer_at(int window_x, int window_y, bool& inside) const {
    int win_w = 1, win_h = 1, out_w = 1, out_h = 1;
    SDL_GetWindowSize(window_, &win_w, &win_h);
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    // Window coordinates to renderer pixels (they differ on high-density screens).
    const long x = long(window_x) * out_w / std::max(win_w, 1);
    const long y = long(window_y) * out_h / std::max(win_h, 1);
    const SDL_Rect r = picture_rect();
    inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
    const long fx = std::clamp((x - r.x) * 65536 / std::max(r.w, 1), 0L, 65535L);
    const long fy = std::clamp((y - r.y) * 65536 / std::max(r.h, 1), 0L, 65535L);
    return {uint16_t(fx), uint16_t(fy)};
}

}  // namespace window
