// photo_decoding.cpp: decodes PNG, JPEG, WebP, BMP, TIFF and GIF through SDL2_image
// into sRGB bytes, laying any transparency on black.
#include "hosts/import/photo_decoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

namespace import {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

std::variant<Photo, std::string> decode_photo(std::span<const uint8_t> bytes) {
    static const int loaders = IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_TIF | IMG_INIT_WEBP);
    (void)loaders;  // a format whose loader is missing fails below with SDL's reason
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!source) return std::string(SDL_GetError());
    const Surface decoded(IMG_Load_RW(source, 1));
    if (!decoded) return std::string(IMG_GetError());
    const Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::string(SDL_GetError());
    Photo photo{rgba->w, rgba->h, std::vector<uint8_t>(size_t(rgba->w) * size_t(rgba->h) * 3)};
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t* p = row + 4 * size_t(x);
            uint8_t* out = photo.rgb.data() + 3 * (size_t(y) * size_t(rgba->w) + size_t(x));
            for (int c = 0; c < 3; ++c) out[c] = uint8_t((p[c] * p[3] + 127) / 255);
        }
    }
    return photo;
}

}  // namespace import
