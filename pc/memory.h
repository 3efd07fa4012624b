// memory.h: the PC's address space as the program reads and writes it (video memory,
// BIOS data area, ROM, DOS memory blocks). Video memory writes go through the
// display hardware, so planar EGA memory behaves as on the real card.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/far_ptr.h"

namespace pc {

uint8_t peek8(FarPtr address);
uint16_t peek16(FarPtr address);  // little-endian
void poke8(FarPtr address, uint8_t value);
void poke16(FarPtr address, uint16_t value);

// Block moves (REP MOVSB and friends); the offset wraps inside the segment as on the CPU.
void copy_to_pc(FarPtr destination, const uint8_t* source, size_t bytes);
void copy_from_pc(uint8_t* destination, FarPtr source, size_t bytes);
void fill_pc(FarPtr destination, uint8_t value, size_t bytes);
void fill16_pc(FarPtr destination, uint16_t value, size_t words);

// Well-known places.
namespace bda {
constexpr FarPtr equipment_word{0x0040, 0x0010};
constexpr FarPtr shift_flags{0x0040, 0x0017};
constexpr FarPtr video_mode{0x0040, 0x0049};
constexpr FarPtr screen_columns{0x0040, 0x004A};
constexpr FarPtr page_offset{0x0040, 0x004E};
constexpr FarPtr tick_count{0x0040, 0x006C};  // 32-bit, low word first
constexpr FarPtr ega_information{0x0040, 0x0087};
}  // namespace bda

constexpr FarPtr rom_window{0xFC00, 0x0000};  // 1 KB of system ROM the Tandy test scans
constexpr size_t rom_window_bytes = 1024;

}  // namespace pc
