// indexed_picture.h: a 320 x 200 picture of one palette index a pixel and the palette
// that goes with it, as the import makes it of a photo and the sample pictures are made.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pictures {

constexpr int width = 320;
constexpr int height = 200;

struct Indexed {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(width * height);
    std::vector<std::array<uint8_t, 3>> palette;  // 2, 4, 8, ..., 256 entries
    int bits() const {
        int b = 1;
        while ((1u << b) < palette.size()) ++b;
        return b;
    }
};

}  // namespace pictures
