// photo.h: a decoded photo in sRGB bytes, as the import handles it.
#pragma once

#include <cstdint>
#include <vector>

namespace import {

struct Photo {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width x height x 3, rows top to bottom, alpha already laid on black
};

// The photo turned as EXIF orientation 1 to 8 says it is to be seen.
Photo oriented(Photo stored, int orientation);

}  // namespace import
