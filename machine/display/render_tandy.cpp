// render_tandy.cpp: Tandy mode 09h: 320 x 200 in 16 colours at B800h, four 8 KB banks
// (row y in bank y mod 4), 160 bytes a row, the left pixel in the high nibble.
#include "machine/display/palette.h"
#include "machine/display/render_modes.h"

namespace machine::display {

namespace {
constexpr uint32_t b800 = 0xB8000 - video_memory_base;
constexpr uint32_t bank_bytes = 0x2000;
constexpr uint32_t row_bytes = 160;

const uint8_t* row_start(const VideoState& video, int y) {
    return &video.memory[b800 + bank_bytes * uint32_t(y & 3) + row_bytes * uint32_t(y >> 2)];
}
}  // namespace

void paint_tandy(Frame& frame, const VideoState& video, int first_y, int end_y) {
    for (int y = first_y; y < end_y; ++y) {
        const uint8_t* row = row_start(video, y);
        uint32_t* out = &frame.pixels[size_t(y) * 320];
        for (int x = 0; x < 320; ++x) out[x] = text_palette[(x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4)];
    }
}

void shown_tandy_bytes(const VideoState& video, std::vector<uint8_t>& out) {
    for (int y = 0; y < 200; ++y) out.insert(out.end(), row_start(video, y), row_start(video, y) + row_bytes);
}

}  // namespace machine::display
