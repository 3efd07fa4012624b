// render_cga.cpp: CGA graphics at B800h: 320 x 200 in four colours (modes 04h, 05h)
// and 640 x 200 in two (mode 06h), even rows in the first 8 KB bank, odd in the second.
#include "machine/display/palette.h"
#include "machine/display/render_modes.h"

namespace machine::display {
namespace {
constexpr uint32_t b800 = 0xB8000 - video_memory_base;
constexpr uint32_t bank_bytes = 0x2000;
constexpr uint32_t row_bytes = 80;

uint32_t row_start(int y) { return b800 + bank_bytes * uint32_t(y & 1) + row_bytes * uint32_t(y >> 1); }
}  // namespace

void paint_cga(Frame& frame, const VideoState& video, int first_y, int end_y) {
    for (int y = first_y; y < end_y; ++y) {
        const uint8_t* row = &video.memory[row_start(y)];
        uint32_t* out = &frame.pixels[size_t(y) * 320];
        for (int x = 0; x < 320; ++x) out[x] = cga_palette[(row[x >> 2] >> (6 - 2 * (x & 3))) & 0x03];
    }
}

void paint_cga_mono(Frame& frame, const VideoState& video, int first_y, int end_y) {
    for (int y = first_y; y < end_y; ++y) {
        const uint8_t* row = &video.memory[row_start(y)];
        uint32_t* out = &frame.pixels[size_t(y) * 640];
        for (int x = 0; x < 640; ++x) out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFF : 0x000000;
    }
}

void shown_cga_bytes(const VideoState& video, std::vector<uint8_t>& out) {
    for (int y = 0; y < 200; ++y) out.insert(out.end(), &video.memory[row_start(y)], &video.memory[row_start(y)] + row_bytes);
}

}  // namespace machine::display
