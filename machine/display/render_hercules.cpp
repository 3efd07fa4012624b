// render_hercules.cpp: Hercules graphics: 720 x 348, one bit per pixel, four 8 KB
// banks (row y in bank y mod 4, 90 bytes a row), page 0 at B000h or page 1 at B800h.
#include "machine/display/palette.h"
#include "machine/display/render_modes.h"

namespace machine::display {

void paint_hercules(Frame& frame, const VideoState& video) {
    const uint8_t mode = video.hercules.mode_control;
    if ((mode & 0x08) == 0) return;  // display switched off: a black screen
    const uint32_t page = ((mode & 0x80) ? 0xB8000 : 0xB0000) - video_memory_base;
    constexpr uint32_t bank_bytes = 0x2000;
    constexpr uint32_t row_bytes = 90;
    for (int y = 0; y < 348; ++y) {
        const uint8_t* row = &video.memory[page + bank_bytes * uint32_t(y & 3) + row_bytes * uint32_t(y >> 2)];
        uint32_t* out = &frame.pixels[size_t(y) * 720];
        for (int x = 0; x < 720; ++x) out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? mono_normal : 0x000000;
    }
}

}  // namespace machine::display
