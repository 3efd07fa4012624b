// render_hercules.cpp: Hercules graphics: 720 x 348, one bit per pixel, four 8 KB
// banks (row y in bank y mod 4, 90 bytes a row), page 0 at B000h or page 1 at B800h.
#include <algorithm>

#include "machine/display/palette.h"
#include "machine/display/render_modes.h"

namespace machine::display {

namespace {
constexpr uint32_t bank_bytes = 0x2000;
constexpr uint32_t row_bytes = 90;

const uint8_t* row_start(const VideoState& video, int y) {
    const uint32_t page = ((video.hercules.mode_control & 0x80) ? 0xB8000 : 0xB0000) - video_memory_base;
    return &video.memory[page + bank_bytes * uint32_t(y & 3) + row_bytes * uint32_t(y >> 2)];
}
}  // namespace

void paint_hercules(Frame& frame, const VideoState& video, int first_y, int end_y) {
    const bool display_on = (video.hercules.mode_control & 0x08) != 0;
    for (int y = first_y; y < end_y; ++y) {
        uint32_t* out = &frame.pixels[size_t(y) * 720];
        if (!display_on) {  // display switched off: a black screen
            std::fill(out, out + 720, 0x000000);
            continue;
        }
        const uint8_t* row = row_start(video, y);
        for (int x = 0; x < 720; ++x) out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? mono_normal : 0x000000;
    }
}

void shown_hercules_bytes(const VideoState& video, std::vector<uint8_t>& out) {
    for (int y = 0; y < 348; ++y) out.insert(out.end(), row_start(video, y), row_start(video, y) + row_bytes);
}

}  // namespace machine::display
