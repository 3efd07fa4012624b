// picture_format.cpp: signatures and header sizes of the four picture formats.
#include "graphics/picture_format.h"

#include <algorithm>
#include <cstring>


namespace graphics {
namespace {

constexpr uint8_t pcx_manufacturer = 0x0A;

uint16_t little16(FileHeader h, size_t at) { return uint16_t(h[at] | h[at + 1] << 8); }
uint16_t big16(FileHeader h, size_t at) { return uint16_t(h[at] << 8 | h[at + 1]); }
bool starts(FileHeader h, size_t at, const char* text) { return std::memcmp(h.data() + at, text, std::strlen(text)) == 0; }
bool picture_sized(int width, int height) { return width == picture_width && height == picture_height; }

}  // namespace

int16_t recognise_format(FileHeader header) {
    if (starts(header, 0, "GIF87a")) return source_format::gif;
    if (starts(header, 0, "FORM") && starts(header, 8, "ILBM")) return source_format::iff;
    if (std::equal(puzzle_signature.begin(), puzzle_signature.end(), header.begin())) return source_format::jigsaw;
    if (header[0] == pcx_manufacturer) return source_format::pcx;
    return source_format::none;
}

bool has_picture_size(int16_t format, FileHeader header) {
    switch (format) {
        case source_format::gif: return picture_sized(little16(header, 6), little16(header, 8));
        case source_format::iff: return picture_sized(big16(header, 20), big16(header, 22));
        case source_format::pcx: {
            // Most writers put the resolution in dots per inch where the size was once
            // kept, so the window (Xmax - Xmin + 1, Ymax - Ymin + 1) counts as well.
            const int window_width = little16(header, 8) - little16(header, 4) + 1;
            const int window_height = little16(header, 10) - little16(header, 6) + 1;
            return picture_sized(little16(header, 12), little16(header, 14)) ||
                   picture_sized(window_width, window_height);
        }
        case source_format::jigsaw: return true;
        default: return false;
    }
}

}  // namespace graphics
