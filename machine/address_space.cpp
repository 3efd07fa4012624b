// address_space.cpp: routing of memory accesses between RAM, ROM and the display card.
#include "machine/address_space.h"

#include <cstring>

namespace machine {
namespace {
constexpr uint32_t rom_start = 0xC0000;
bool is_video(uint32_t linear) { return linear >= video_memory_base && linear < video_memory_base + video_memory_bytes; }
}  // namespace

AddressSpace::AddressSpace(VideoCard& video) : video_(video), bytes_(new uint8_t[address_space_bytes]) {
    std::memset(bytes_.get(), 0, address_space_bytes);
}

uint8_t AddressSpace::read8(uint32_t linear) {
    linear &= address_space_bytes - 1;
    if (is_video(linear)) return video_.read(linear);
    return bytes_[linear];
}

void AddressSpace::write8(uint32_t linear, uint8_t value) {
    linear &= address_space_bytes - 1;
    if (is_video(linear)) {
        video_.write(linear, value);
        return;
    }
    if (linear >= rom_start) return;  // ROM ignores writes
    bytes_[linear] = value;
}

std::span<uint8_t> AddressSpace::ram(uint32_t linear, size_t bytes) {
    if (linear >= video_memory_base || bytes > video_memory_base - linear) {
        // The BIOS itself may also touch its ROM area.
        if (linear >= rom_start && linear + bytes <= address_space_bytes) return {bytes_.get() + linear, bytes};
        return {};
    }
    return {bytes_.get() + linear, bytes};
}

}  // namespace machine
