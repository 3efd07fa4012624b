// render_ega.cpp: EGA mode 0Dh: 320 x 200 from four bit planes of 40 bytes a row,
// plane k holding bit k of the colour, shown through the default EGA palette.
#include "machine/display/palette.h"
#include "machine/display/render_modes.h"

namespace machine::display {

void paint_ega(Frame& frame, const VideoState& video) {
    constexpr uint32_t row_bytes = 40;
    for (int y = 0; y < 200; ++y) {
        uint32_t* out = &frame.pixels[size_t(y) * 320];
        for (int x = 0; x < 320; ++x) {
            const uint32_t offset = row_bytes * uint32_t(y) + uint32_t(x >> 3);
            const uint8_t mask = uint8_t(0x80 >> (x & 7));
            unsigned colour = 0;
            for (unsigned plane = 0; plane < 4; ++plane)
                if (video.planes[plane][offset] & mask) colour |= 1u << plane;
            out[x] = text_palette[colour];
        }
    }
}

}  // namespace machine::display
