// sample_pictures.h: the sample pictures as the tool draws them, in true colour, and
// what makes files of them: the palette of each depth and the PCX and IFF writers
// (the GIF writer and the quantiser are the import's, in hosts/import/indexed/).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/import/indexed/indexed_picture.h"

namespace pictures {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..1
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

std::vector<uint8_t> encode_pcx(const Indexed& image);
std::vector<uint8_t> encode_ilbm(const Indexed& image);

}  // namespace pictures
