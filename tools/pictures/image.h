// image.h: the sample pictures as the tool handles them: 320 x 200 of one palette index
// per pixel and the palette that goes with it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

constexpr int width = 320;
constexpr int height = 200;

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..1
};

struct Indexed {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(width * height);
    std::vector<std::array<uint8_t, 3>> palette;  // 2, 4, 8, ..., 256 entries
    int bits() const {
        int b = 1;
        while ((1u << b) < palette.size()) ++b;
        return b;
    }
};

using RgbImage = std::vector<Rgb>;

// The pictures, drawn by program.
struct Scene {
    std::string name;  // up to five letters: the file names add a depth and an extension
    RgbImage (*draw)();
};
const std::vector<Scene>& scenes();

// Dithered to a palette of `colours` entries (2, 4, 8, 16, 32, 64, 128 or 256).
Indexed quantise(const RgbImage& image, int colours);

// File writers.
std::vector<uint8_t> encode_gif(const Indexed& image);
std::vector<uint8_t> encode_pcx(const Indexed& image);
std::vector<uint8_t> encode_ilbm(const Indexed& image);

}  // namespace pictures
