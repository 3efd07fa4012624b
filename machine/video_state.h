// video_state.h: everything the display hardware holds that decides the picture on
// the monitor: the BIOS mode, video memory, EGA planes and registers, the Hercules
// card's ports and 6845 registers, and the VGA DAC.
#pragma once

#include <array>
#include <cstdint>

namespace machine {

enum class AdapterKind : uint8_t { hercules, cga, ega, tandy, vga };

struct EgaRegisters {
    uint8_t sequencer_index = 0;
    std::array<uint8_t, 5> sequencer{0, 0, 0x0F, 0, 0};  // index 2: map mask
    uint8_t graphics_index = 0;
    // 0 set/reset, 1 enable set/reset, 2 colour compare, 3 data rotate/function select,
    // 4 read map select, 5 mode, 6 miscellaneous, 7 colour don't care, 8 bit mask
    std::array<uint8_t, 9> graphics{0, 0, 0, 0, 0, 0, 0, 0x0F, 0xFF};
    std::array<uint8_t, 4> latches{};
};

struct HerculesRegisters {
    uint8_t configuration = 0;   // port 3BFh
    uint8_t mode_control = 0x08; // port 3B8h: bit 1 graphics, bit 3 display on, bit 7 page 1
    uint8_t crtc_index = 0;
    std::array<uint8_t, 18> crtc{};
};

constexpr uint32_t video_memory_base = 0xA0000;
constexpr uint32_t video_memory_bytes = 0x20000;  // A000:0000 to BFFF:FFFF
constexpr uint32_t ega_plane_bytes = 0x10000;

struct VideoState {
    uint8_t bios_mode = 3;
    // Linear A0000h-BFFFFh as seen with no planar mapping (VGA mode 13h, mono and
    // colour text, CGA, Tandy and Hercules memory).
    std::array<uint8_t, video_memory_bytes> memory{};
    // The four EGA planes behind A000h in mode 0Dh.
    std::array<std::array<uint8_t, ega_plane_bytes>, 4> planes{};
    EgaRegisters ega;
    HerculesRegisters hercules;
    std::array<uint8_t, 768> dac{};  // 6-bit R, G, B per register
    uint8_t cursor_row = 0;
    uint8_t cursor_column = 0;
    uint8_t cursor_start = 6;
    uint8_t cursor_end = 7;
    uint16_t page_offset_bytes = 0;

    bool planar() const { return bios_mode == 0x0D; }
    bool hercules_graphics() const { return (hercules.mode_control & 0x02) != 0; }
    bool cursor_hidden() const { return (cursor_start & 0x20) != 0; }
};

}  // namespace machine
