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
constexpr FarPtr memory_kilobytes{0x0040, 0x0013};
constexpr FarPtr shift_flags{0x0040, 0x0017};
constexpr FarPtr keyboard_head{0x0040, 0x001A};    // offset in 0040h of the next key to read
constexpr FarPtr keyboard_tail{0x0040, 0x001C};    // offset in 0040h of the next free word
constexpr FarPtr keyboard_buffer{0x0040, 0x001E};  // 16 words, up to keyboard_buffer_end
constexpr FarPtr keyboard_buffer_end{0x0040, 0x003E};
constexpr FarPtr video_mode{0x0040, 0x0049};
constexpr FarPtr screen_columns{0x0040, 0x004A};
constexpr FarPtr page_bytes{0x0040, 0x004C};
constexpr FarPtr page_offset{0x0040, 0x004E};
constexpr FarPtr cursor_position{0x0040, 0x0050};  // page 0: column, then row
constexpr FarPtr cursor_shape{0x0040, 0x0060};     // end line, then start line
constexpr FarPtr tick_count{0x0040, 0x006C};       // 32-bit, low word first
constexpr FarPtr tick_overflow{0x0040, 0x0070};    // set when the count passes midnight
constexpr FarPtr screen_rows{0x0040, 0x0084};      // rows - 1
constexpr FarPtr ega_information{0x0040, 0x0087};
}  // namespace bda

// The text screen of a BIOS video mode: B000h for the monochrome mode 7, B800h for
// the others; the visible page starts at the page offset of the BIOS data area.
constexpr uint16_t text_segment(uint8_t bios_mode) { return bios_mode == 7 ? 0xB000 : 0xB800; }
constexpr FarPtr text_page(uint8_t bios_mode, uint16_t page_offset) { return {text_segment(bios_mode), page_offset}; }

constexpr FarPtr rom_window{0xFC00, 0x0000};  // 1 KB of system ROM the Tandy test scans
constexpr size_t rom_window_bytes = 1024;

}  // namespace pc
