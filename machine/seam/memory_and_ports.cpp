// memory_and_ports.cpp: the program's memory, port, CPU, clock and interrupt seam.
#include "machine/machine.h"
#include "pc/clock.h"
#include "pc/cpu.h"
#include "pc/interrupts.h"
#include "pc/memory.h"
#include "pc/ports.h"

namespace pc {
namespace {
machine::Machine& m() { return machine::Machine::current(); }
// The offset wraps within its segment, as on the real processor, and does not carry into the next
// one: with segment 0x1000 and offset 0xFFFF, index 1 gives linear 0x10000, not 0x20000. Copies
// and fills longer than 64 KB therefore come back over their own start.
uint32_t at(FarPtr p, size_t i) { return (uint32_t{p.segment} << 4) + uint16_t(p.offset + i); }
}  // namespace

uint8_t peek8(FarPtr address) { return m().memory().read8(address.linear()); }
// Low byte first: 0x34 followed by 0x12 reads as 0x1234.
uint16_t peek16(FarPtr address) { return uint16_t(peek8(address) | (peek8(address + 1) << 8)); }
void poke8(FarPtr address, uint8_t value) { m().memory().write8(address.linear(), value); }
void poke16(FarPtr address, uint16_t value) {
    poke8(address, uint8_t(value));
    poke8(address + 1, uint8_t(value >> 8));
}

void copy_to_pc(FarPtr destination, const uint8_t* source, size_t bytes) {
    auto& memory = m().memory();
    for (size_t i = 0; i < bytes; ++i) memory.write8(at(destination, i), source[i]);
}

void copy_from_pc(uint8_t* destination, FarPtr source, size_t bytes) {
    auto& memory = m().memory();
    for (size_t i = 0; i < bytes; ++i) destination[i] = memory.read8(at(source, i));
}

void fill_pc(FarPtr destination, uint8_t value, size_t bytes) {
    auto& memory = m().memory();
    for (size_t i = 0; i < bytes; ++i) memory.write8(at(destination, i), value);
}

// The count is in words, not bytes: 2000 words of 0x0720 fill 4000 bytes, with 0x20 first and 0x07
// second in each pair.
void fill16_pc(FarPtr destination, uint16_t value, size_t words) {
    auto& memory = m().memory();
    for (size_t i = 0; i < words; ++i) {
        memory.write8(at(destination, 2 * i), uint8_t(value));
        memory.write8(at(destination, 2 * i + 1), uint8_t(value >> 8));
    }
}

uint8_t in8(uint16_t port) { return m().port_in(port); }
void out8(uint16_t port, uint8_t value) { m().port_out(port, value); }
// The high byte goes to the next port, after the low one. This order lets one call select a
// register and set it on an index and data port pair.
void out16(uint16_t port, uint16_t value) {
    out8(port, uint8_t(value));
    out8(uint16_t(port + 1), uint8_t(value >> 8));
}

void halt() { m().halt(); }

uint32_t milliseconds_since_start() {
    m().service();
    // Its answer moves on between ticks, so a loop that reads it is never only spinning.
    m().note_activity();
    // The count wraps to 0 after 2^32 milliseconds, about 49.7 days, so intervals should be taken
    // by unsigned subtraction.
    return uint32_t(machine::milliseconds(m().time()));
}

FarPtr routine_address(InterruptRoutine routine) { return m().interrupts().address_of(routine); }
FarPtr get_vector(uint8_t number) { return m().interrupts().get(number); }
void set_vector(uint8_t number, FarPtr routine) { m().interrupts().set(number, routine); }
void call_far(FarPtr routine, InterruptFrame& frame) { m().interrupts().call(routine, frame); }

}  // namespace pc
