// font_8x16.h: the text-mode font: 256 glyphs of 16 scanlines, bit 7 leftmost.
#pragma once

#include <array>
#include <cstdint>

namespace machine {

extern const std::array<std::array<uint8_t, 16>, 256> font_8x16;

}  // namespace machine
