// quantise.cpp: ordered dithering of the drawn pictures to the fixed palettes of each
// depth (a colour cube for the larger ones, the adapters' own colours for 4 and 16).
#include <algorithm>
#include <cmath>

#include "image.h"

namespace pictures {
namespace {

constexpr double bayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

double threshold(int x, int y) { return (bayer4[y % 4][x % 4] + 0.5) / 16; }

uint8_t byte_of(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

struct Cube {
    int r, g, b;  // levels per component
};

Indexed dither_to_cube(const RgbImage& image, Cube cube, int extra_greys) {
    Indexed out;
    for (int r = 0; r < cube.r; ++r)
        for (int g = 0; g < cube.g; ++g)
            for (int b = 0; b < cube.b; ++b)
                out.palette.push_back({byte_of(double(r) / (cube.r - 1)), byte_of(double(g) / (cube.g - 1)),
                                       byte_of(double(b) / (cube.b - 1))});
    for (int i = 0; i < extra_greys; ++i) out.palette.push_back({byte_of((i + 1) / (extra_greys + 1.0)), byte_of((i + 1) / (extra_greys + 1.0)), byte_of((i + 1) / (extra_greys + 1.0))});
    auto level = [](double v, int levels, double t) { return std::clamp(int(v * (levels - 1) + t), 0, levels - 1); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb& c = image[size_t(y * width + x)];
            const double t = threshold(x, y);
            out.pixels[size_t(y * width + x)] =
                uint8_t((level(c.r, cube.r, t) * cube.g + level(c.g, cube.g, t)) * cube.b + level(c.b, cube.b, t));
        }
    return out;
}

Indexed dither_to(const RgbImage& image, const std::vector<std::array<uint8_t, 3>>& palette, double spread) {
    Indexed out;
    out.palette = palette;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb& c = image[size_t(y * width + x)];
            const double offset = (threshold(x, y) - 0.5) * spread;
            const double r = (c.r + offset) * 255, g = (c.g + offset) * 255, b = (c.b + offset) * 255;
            size_t best = 0;
            double best_distance = 1e18;
            for (size_t i = 0; i < palette.size(); ++i) {
                const double d = std::pow(r - palette[i][0], 2) + std::pow(g - palette[i][1], 2) + std::pow(b - palette[i][2], 2);
                if (d < best_distance) {
                    best_distance = d;
                    best = i;
                }
            }
            out.pixels[size_t(y * width + x)] = uint8_t(best);
        }
    return out;
}

}  // namespace

Indexed quantise(const RgbImage& image, int colours) {
    switch (colours) {
        case 2: return dither_to(image, {{0, 0, 0}, {255, 255, 255}}, 1.0);
        case 4: return dither_to(image, {{0, 0, 0}, {0, 0xAA, 0xAA}, {0xAA, 0, 0xAA}, {255, 255, 255}}, 0.6);
        case 8: return dither_to_cube(image, {2, 2, 2}, 0);
        case 16:
            return dither_to(image,
                             {{0, 0, 0}, {0, 0, 0xAA}, {0, 0xAA, 0}, {0, 0xAA, 0xAA}, {0xAA, 0, 0}, {0xAA, 0, 0xAA},
                              {0xAA, 0x55, 0}, {0xAA, 0xAA, 0xAA}, {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF},
                              {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF},
                              {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}},
                             0.3);
        case 32: return dither_to_cube(image, {4, 4, 2}, 0);
        case 64: return dither_to_cube(image, {4, 4, 4}, 0);
        case 128: return dither_to_cube(image, {8, 4, 4}, 0);
        default: return dither_to_cube(image, {6, 7, 6}, 4);
    }
}

}  // namespace pictures
