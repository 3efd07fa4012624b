// far_ptr.h: a real-mode segment:offset address, the way the program names PC memory.
#pragma once

#include <cstdint>

namespace pc {

struct FarPtr {
    uint16_t segment = 0;
    uint16_t offset = 0;

    constexpr bool is_null() const { return segment == 0 && offset == 0; }
    constexpr uint32_t linear() const { return (uint32_t{segment} << 4) + offset; }
    constexpr FarPtr operator+(uint16_t bytes) const { return {segment, uint16_t(offset + bytes)}; }
    friend constexpr bool operator==(FarPtr, FarPtr) = default;
};

}  // namespace pc
