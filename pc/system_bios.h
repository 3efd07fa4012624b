// system_bios.h: BIOS equipment list (interrupt 11h) and printer service (interrupt 17h).
#pragma once

#include <cstdint>

namespace pc::system_bios {

uint16_t equipment_word();  // bits 6-7: number of floppy drives - 1 (when bit 0 is set)

namespace printer_bits {
constexpr uint8_t time_out = 0x01;
constexpr uint8_t io_error = 0x08;
constexpr uint8_t selected = 0x10;
constexpr uint8_t out_of_paper = 0x20;
constexpr uint8_t acknowledge = 0x40;
constexpr uint8_t not_busy = 0x80;
}  // namespace printer_bits

uint8_t print_character(uint8_t port, uint8_t character);  // AH=00h: status in AH
uint8_t printer_status(uint8_t port);                      // AH=02h

}  // namespace pc::system_bios
