// photo_decoding.cpp: decodes PNG, JPEG, WebP, BMP, TIFF and GIF through SDL2_image
// into sRGB bytes, laying any transparency on black.
#include "hosts/import/photo_decoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "hosts/import/picture_making.h"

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
    return photo_of_rgba(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, size_t(rgba->pitch));
}

}  // namespace import
