// keyboard_bios.h: BIOS keyboard service (interrupt 16h). Key codes are 16-bit:
// scan code in the high byte, character in the low byte (0 for extended keys).
#pragma once

#include <cstdint>
#include <optional>

namespace pc::keyboard_bios {

uint16_t read_key();                  // AH=00h: waits for a key and removes it
std::optional<uint16_t> peek_key();   // AH=01h: the waiting key, left in the buffer
uint8_t shift_flags();                // AH=02h: bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt

namespace shift {
constexpr uint8_t right_shift = 0x01;
constexpr uint8_t left_shift = 0x02;
constexpr uint8_t ctrl = 0x04;
constexpr uint8_t alt = 0x08;
}  // namespace shift

}  // namespace pc::keyboard_bios
