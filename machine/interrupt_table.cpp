// interrupt_table.cpp: vectors as far pointers in low memory.
#include "machine/interrupt_table.h"

namespace machine {

// A vector is four bytes, offset word first: interrupt 1Ch keeps its offset at 0070h and its
// segment at 0072h.
pc::FarPtr InterruptTable::get(uint8_t number) {
    return {memory_.read16(number * 4u + 2), memory_.read16(number * 4u)};
}

void InterruptTable::set(uint8_t number, pc::FarPtr address) {
    memory_.write16(number * 4u, address.offset);
    memory_.write16(number * 4u + 2, address.segment);
}

// A routine seen before gets its old address again; entries are never removed, so the second one
// stays at 0800:0110.
pc::FarPtr InterruptTable::address_of(pc::InterruptRoutine routine) {
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i] == routine) return {program_code_segment, uint16_t(0x100 + i * 16)};
    routines_.push_back(routine);
    return {program_code_segment, uint16_t(0x100 + (routines_.size() - 1) * 16)};
}

void InterruptTable::call(pc::FarPtr address, pc::InterruptFrame& frame) {
    // Addresses in other segments, bios_iret among them, return with the frame untouched.
    if (address.segment != program_code_segment || address.offset < 0x100) return;
    const size_t index = (address.offset - 0x100) / 16;
    if ((address.offset - 0x100) % 16 != 0 || index >= routines_.size()) return;
    routines_[index](frame);
}

}  // namespace machine
