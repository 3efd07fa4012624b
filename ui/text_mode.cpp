// text_mode.cpp: the Hercules card's 80 x 25 text mode, programmed port by port.
#include "ui/text_mode.h"

#include <array>
#include <cstdint>

#include "pc/memory.h"
#include "pc/ports.h"

namespace graphics {
namespace {
// 6845 registers 0-11 for 80 x 25 text.
constexpr std::array<uint8_t, 12> text_crtc = {0x61, 0x50, 0x52, 0x0F, 0x19, 0x06, 0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C};
}  // namespace

void hercules_text_mode() {
    pc::out8(pc::port::hercules_mode_control, 0x00);  // text, display off
    for (uint8_t r = 0; r < text_crtc.size(); ++r) {
        pc::out8(pc::port::hercules_crtc_index, r);
        pc::out8(pc::port::hercules_crtc_data, text_crtc[r]);
    }
    pc::fill16_pc({0xB000, 0}, 0x0720, 2000);
    pc::out8(pc::port::hercules_mode_control, 0x08);  // text, display on
}

}  // namespace graphics
