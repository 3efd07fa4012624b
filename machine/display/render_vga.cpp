// render_vga.cpp: VGA mode 13h: 320 x 200, one byte per pixel at A000h, coloured by
// the DAC's 6-bit registers.
#include <array>

#include "machine/display/palette.h"
#include "machine/display/render_modes.h"

namespace machine::display {

void paint_vga(Frame& frame, const VideoState& video, int first_y, int end_y) {
    std::array<uint32_t, 256> colours{};
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = dac_to_8bit(video.dac[i * 3]) << 16 | dac_to_8bit(video.dac[i * 3 + 1]) << 8 | dac_to_8bit(video.dac[i * 3 + 2]);
    for (size_t i = size_t(first_y) * 320; i < size_t(end_y) * 320; ++i) frame.pixels[i] = colours[video.memory[i]];
}

void shown_vga_bytes(const VideoState& video, std::vector<uint8_t>& out) {
    out.insert(out.end(), video.memory.begin(), video.memory.begin() + 320 * 200);
}

}  // namespace machine::display
