// render_ega.cpp: EGA mode 0Dh: 320 x 200 from four bit planes of 40 bytes a row,
// plane k holding bit k of the colour, shown through the default EGA palette.
#include "machine/display/palette.h"
#include "machine/display/render_modes.h"

namespace machine::display {

namespace {
constexpr uint32_t row_bytes = 40;
}  // namespace

void paint_ega(Frame& frame, const VideoState& video, int first_y, int end_y) {
    for (int y = first_y; y < end_y; ++y) {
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

void shown_ega_bytes(const VideoState& video, std::vector<uint8_t>& out) {
    for (uint32_t y = 0; y < 200; ++y)
        for (const auto& plane : video.planes) out.insert(out.end(), &plane[row_bytes * y], &plane[row_bytes * y] + row_bytes);
}

}  // namespace machine::display
