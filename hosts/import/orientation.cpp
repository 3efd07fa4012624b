// orientation.cpp: turns and mirrors a photo as its EXIF orientation asks.
#include <cstddef>

#include "hosts/import/photo.h"

namespace import {

Photo oriented(Photo stored, int orientation) {
    if (orientation < 2 || orientation > 8) return stored;
    const int w = stored.width, h = stored.height;
    const bool swapped = orientation >= 5;
    Photo out{swapped ? h : w, swapped ? w : h, std::vector<uint8_t>(stored.rgb.size())};
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Where the pixel seen at (x, y) is stored.
            int sx = x, sy = y;
            switch (orientation) {
                case 2: sx = w - 1 - x; break;                   // mirrored
                case 3: sx = w - 1 - x; sy = h - 1 - y; break;   // upside down
                case 4: sy = h - 1 - y; break;                   // mirrored upside down
                case 5: sx = y; sy = x; break;                   // transposed
                case 6: sx = y; sy = h - 1 - x; break;           // to be turned clockwise
                case 7: sx = w - 1 - y; sy = h - 1 - x; break;   // transverse
                default: sx = w - 1 - y; sy = x; break;          // 8: to be turned anticlockwise
            }
            const size_t from = 3 * (size_t(sy) * size_t(w) + size_t(sx));
            const size_t to = 3 * (size_t(y) * size_t(out.width) + size_t(x));
            for (size_t c = 0; c < 3; ++c) out.rgb[to + c] = stored.rgb[from + c];
        }
    return out;
}

}  // namespace import
