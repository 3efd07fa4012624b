// graphics_screen.h: reading picture pixels back out of the emulated video memory, by
// each adapter's documented layout, for the graphics tests.
#pragma once

#include <cstdint>

#include "graphics/picture.h"
#include "graphics/video_adapter.h"
#include "machine/machine.h"

namespace graphics_test {

using graphics::VideoAdapter;

constexpr uint32_t b000 = 0xB0000 - machine::video_memory_base;
constexpr uint32_t b800 = 0xB8000 - machine::video_memory_base;

// Colour of Hercules screen pixel (sx, sy) of the 720 x 348 screen.
inline int hercules_screen_pixel(const machine::VideoState& v, int sx, int sy) {
    const uint32_t at = b000 + 0x2000u * uint32_t(sy % 4) + 90u * uint32_t(sy / 4) + uint32_t(sx / 8);
    return (v.memory[at] >> (7 - sx % 8)) & 1;
}

// Colour of picture pixel (x, y) as the screen shows it.
inline int screen_pixel(const machine::VideoState& v, VideoAdapter adapter, int x, int y) {
    switch (adapter) {
        case VideoAdapter::hercules: return hercules_screen_pixel(v, 200 + x, 72 + y);
        case VideoAdapter::cga: {
            const uint32_t at = b800 + 0x2000u * uint32_t(y % 2) + 80u * uint32_t(y / 2) + uint32_t(x / 4);
            return (v.memory[at] >> (6 - 2 * (x % 4))) & 3;
        }
        case VideoAdapter::ega: {
            int colour = 0;
            for (int k = 0; k < 4; ++k) colour |= ((v.planes[size_t(k)][size_t(40 * y + x / 8)] >> (7 - x % 8)) & 1) << k;
            return colour;
        }
        case VideoAdapter::tandy: {
            const uint32_t at = b800 + 0x2000u * uint32_t(y % 4) + 160u * uint32_t(y / 4) + uint32_t(x / 2);
            return x % 2 == 0 ? v.memory[at] >> 4 : v.memory[at] & 0x0F;
        }
        case VideoAdapter::vga: return v.memory[uint32_t(320 * y + x)];
    }
    return -1;
}

inline int colour_mask(VideoAdapter adapter) {
    switch (adapter) {
        case VideoAdapter::hercules: return 1;
        case VideoAdapter::cga: return 3;
        case VideoAdapter::ega:
        case VideoAdapter::tandy: return 15;
        case VideoAdapter::vga: return 255;
    }
    return 0;
}

inline const char* adapter_name(VideoAdapter adapter) {
    static const char* const names[] = {"Hercules", "CGA", "EGA", "Tandy", "VGA"};
    return names[static_cast<int>(adapter)];
}

}  // namespace graphics_test
