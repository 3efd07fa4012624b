// sample_palettes.cpp: the palette each depth of the sample pictures is drawn in: the
// adapters' own colours for 2, 4 and 16 (what Hercules, CGA and EGA show as they
// stand), and a palette chosen for the picture at every other depth.
#include "tools/pictures/image.h"
#include "tools/pictures/quantise.h"

namespace pictures {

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
