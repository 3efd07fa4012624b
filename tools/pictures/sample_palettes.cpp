// sample_palettes.cpp: the palette each depth of the sample pictures is drawn in: the
// adapters' own colours for 2, 4 and 16 (what Hercules, CGA and EGA show as they
// stand), and a palette chosen for the picture at every other depth.
#include <algorithm>
#include <cmath>

#include "hosts/import/indexed/quantise.h"
#include "tools/pictures/sample_pictures.h"

namespace pictures {
namespace {

uint8_t byte_of(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

std::vector<uint8_t> rgba_of(const RgbImage& image) {
    std::vector<uint8_t> rgba;
    rgba.reserve(image.size() * 4);
    for (const Rgb& c : image) {
        rgba.push_back(byte_of(c.r));
        rgba.push_back(byte_of(c.g));
        rgba.push_back(byte_of(c.b));
        rgba.push_back(255);
    }
    return rgba;
}

}  // namespace

Indexed quantise(const RgbImage& image, int colours) {
    QuantiseOptions options;
    options.colours = colours;
    switch (colours) {
        case 2: options.fixed_palette = {{0, 0, 0}, {255, 255, 255}}; break;
        case 4: options.fixed_palette = {{0, 0, 0}, {0, 0xAA, 0xAA}, {0xAA, 0, 0xAA}, {255, 255, 255}}; break;
        case 16:
            options.fixed_palette = {{0, 0, 0},          {0, 0, 0xAA},       {0, 0xAA, 0},       {0, 0xAA, 0xAA},
                                     {0xAA, 0, 0},       {0xAA, 0, 0xAA},    {0xAA, 0x55, 0},    {0xAA, 0xAA, 0xAA},
                                     {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
                                     {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};
            break;
        default: break;
    }
    if (auto indexed = quantise_rgba(rgba_of(image), options)) return *indexed;
    return {};  // never for a well-formed 320 x 200 picture
}

}  // namespace pictures
