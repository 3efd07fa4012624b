// palette.h: the colours the display hardware puts on the monitor.
#pragma once

#include <array>
#include <cstdint>

namespace machine {

// The 16 colours of colour text modes, and the EGA and Tandy default palettes.
constexpr std::array<uint32_t, 16> text_palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// CGA mode 04h with the BIOS's default palette 1 at high intensity.
constexpr std::array<uint32_t, 4> cga_palette = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};

// A monochrome monitor: normal and intensified phosphor.
constexpr uint32_t mono_normal = 0xAAAAAA;
constexpr uint32_t mono_bright = 0xFFFFFF;

// A 6-bit DAC value as 8 bits, so that 63 is full brightness.
constexpr uint32_t dac_to_8bit(uint8_t value) {
    const uint32_t v = value & 0x3Fu;
    return (v << 2) | (v >> 4);
}

}  // namespace machine
