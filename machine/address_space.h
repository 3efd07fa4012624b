// address_space.h: the 1 MB real-mode address space. Conventional memory, the BIOS
// data area and the ROM are plain bytes; A0000h-BFFFFh belongs to the display card.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "machine/video_card.h"
#include "pc/far_ptr.h"

namespace machine {

constexpr uint32_t address_space_bytes = 0x100000;
// DOS hands out memory blocks from here up to the start of video memory.
constexpr uint16_t first_free_segment = 0x1000;
constexpr uint16_t end_of_conventional_segment = 0xA000;

class AddressSpace {
public:
    explicit AddressSpace(VideoCard& video);

    uint8_t read8(uint32_t linear);
    void write8(uint32_t linear, uint8_t value);
    uint16_t read16(uint32_t linear) { return uint16_t(read8(linear) | (read8(linear + 1) << 8)); }
    void write16(uint32_t linear, uint16_t value) {
        write8(linear, uint8_t(value));
        write8(linear + 1, uint8_t(value >> 8));
    }
    // The same by segment:offset, for the places the seam names (pc::bda).
    uint8_t read8(pc::FarPtr at) { return read8(at.linear()); }
    uint16_t read16(pc::FarPtr at) { return read16(at.linear()); }
    void write8(pc::FarPtr at, uint8_t value) { write8(at.linear(), value); }
    void write16(pc::FarPtr at, uint16_t value) { write16(at.linear(), value); }

    // Direct access to ordinary RAM (never video memory), e.g. the BIOS data area or a
    // DOS memory block. Empty when the range is not plain RAM.
    std::span<uint8_t> ram(uint32_t linear, size_t bytes);

private:
    VideoCard& video_;
    std::unique_ptr<uint8_t[]> bytes_;
};

}  // namespace machine
