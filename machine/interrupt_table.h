// interrupt_table.h: the vector table at 0000:0000 and the program routines it can
// point at. Program routines get addresses in a code segment of their own, BIOS
// defaults point into ROM and do nothing when called.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/address_space.h"
#include "pc/interrupts.h"

namespace machine {

constexpr pc::FarPtr bios_iret{0xF000, 0xFF53};
constexpr pc::FarPtr mouse_driver_entry{0xC800, 0x0010};
constexpr uint16_t program_code_segment = 0x0800;

class InterruptTable {
public:
    explicit InterruptTable(AddressSpace& memory) : memory_(memory) {}

    pc::FarPtr get(uint8_t number);
    void set(uint8_t number, pc::FarPtr address);
    pc::FarPtr address_of(pc::InterruptRoutine routine);
    // Runs whatever lives at `address`: a program routine, or a BIOS default.
    void call(pc::FarPtr address, pc::InterruptFrame& frame);
    void raise(uint8_t number, pc::InterruptFrame& frame) { call(get(number), frame); }

private:
    AddressSpace& memory_;
    std::vector<pc::InterruptRoutine> routines_;
};

}  // namespace machine
