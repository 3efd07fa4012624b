// photo_decoding.cpp: decodes PNG, JPEG, WebP, BMP, TIFF and GIF through SDL2_image
// into sRGB bytes, laying any transparency on black. The decoder is held to the size
// the header gave: it gets no memory for a larger image than that.
#include "hosts/import/photo_decoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>

#include "hosts/import/picture_making.h"

namespace import {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL's allocations go through these while SDL2_image decodes: one larger than the
// image the header announced (and the file itself) is refused, so a decoder that
// reads a larger size than the header fails where it would allocate the image.
struct AllocationLimit {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
    std::atomic<size_t> largest{SIZE_MAX};
    std::atomic<bool> refused{false};

    bool allows(size_t bytes) {
        if (bytes <= largest.load()) return true;
        refused = true;
        return false;
    }
};
AllocationLimit limit;

void* limited_malloc(size_t bytes) { return limit.allows(bytes) ? limit.malloc(bytes) : nullptr; }
void* limited_calloc(size_t count, size_t bytes) {
    return bytes == 0 || (count <= SIZE_MAX / bytes && limit.allows(count * bytes)) ? limit.calloc(count, bytes) : nullptr;
}
void* limited_realloc(void* block, size_t bytes) { return limit.allows(bytes) ? limit.realloc(block, bytes) : nullptr; }
void limited_free(void* block) { limit.free(block); }

void limit_sdl_allocations() {
    // SDL's own functions stay underneath, so blocks allocated before are freed alike.
    SDL_GetMemoryFunctions(&limit.malloc, &limit.calloc, &limit.realloc, &limit.free);
    SDL_SetMemoryFunctions(limited_malloc, limited_calloc, limited_realloc, limited_free);
}

// The largest block decoding a photo of this header needs: the image at four bytes a
// pixel with padded rows, or the whole file, and room for the decoders' small tables.
size_t largest_allocation(const PhotoHeader& header, size_t file_bytes) {
    constexpr size_t slack = 1 << 20;
    const size_t image = size_t(header.width) * size_t(header.height) * 4 + size_t(header.height) * 4;
    return std::max(image, file_bytes) + slack;
}

// Held for one decoding.
class LimitedAllocations {
public:
    explicit LimitedAllocations(size_t largest) {
        limit.refused = false;
        limit.largest = largest;
    }
    ~LimitedAllocations() { limit.largest = SIZE_MAX; }
    LimitedAllocations(const LimitedAllocations&) = delete;
    LimitedAllocations& operator=(const LimitedAllocations&) = delete;
};

std::string size_text(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

std::variant<Photo, std::string> decode_photo(std::span<const uint8_t> bytes, const PhotoHeader& header) {
    static const int loaders = (limit_sdl_allocations(), IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_TIF | IMG_INIT_WEBP));
    (void)loaders;  // a format whose loader is missing fails below with SDL's reason
    const std::string announced = size_text(header.width, header.height);
    Surface decoded;
    {
        const LimitedAllocations held(largest_allocation(header, bytes.size()));
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        if (!source) return std::string(SDL_GetError());
        decoded.reset(IMG_Load_RW(source, 1));
        if (!decoded && limit.refused) return "its image is larger than the " + announced + " pixels its header gives";
    }
    if (!decoded) return std::string(IMG_GetError());
    if (decoded->w != header.width || decoded->h != header.height)
        return "its image is " + size_text(decoded->w, decoded->h) + " pixels, not the " + announced + " its header gives";
    // Most JPEG photos come as RGB bytes already, which are taken as they are.
    if (decoded->format->format == SDL_PIXELFORMAT_RGB24) {
        Photo photo{decoded->w, decoded->h, std::vector<uint8_t>(size_t(decoded->w) * size_t(decoded->h) * 3)};
        const size_t row_bytes = size_t(decoded->w) * 3;
        for (int y = 0; y < decoded->h; ++y)
            std::memcpy(photo.rgb.data() + size_t(y) * row_bytes,
                        static_cast<const uint8_t*>(decoded->pixels) + size_t(y) * size_t(decoded->pitch), row_bytes);
        return photo;
    }
    const Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::string(SDL_GetError());
    return photo_of_rgba(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, size_t(rgba->pitch));
}

}  // namespace import
