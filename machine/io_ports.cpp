// io_ports.cpp: which device answers each I/O port, as one table. A port nobody
// answers reads FFh (nothing drives the bus) and swallows writes.
#include "machine/machine.h"
#include "pc/ports.h"

namespace machine {
namespace {

struct PortRange {
    uint16_t first;
    uint16_t last;
    uint8_t (*in)(Machine&, uint16_t);         // null: the port cannot be read
    void (*out)(Machine&, uint16_t, uint8_t);  // null: the port cannot be written
};

constexpr uint8_t floating_bus = 0xFF;

constexpr PortRange port_ranges[] = {
    {pc::port::pit_channel2, pc::port::pit_channel2,
     [](Machine& m, uint16_t) { return m.speaker().read_channel2(); },
     [](Machine& m, uint16_t, uint8_t value) { m.speaker().write_channel2(value); }},
    {pc::port::pit_control, pc::port::pit_control, nullptr,
     [](Machine& m, uint16_t, uint8_t value) { m.speaker().write_control(value); }},
    {pc::port::speaker_gate, pc::port::speaker_gate,
     [](Machine& m, uint16_t) { return m.speaker().read_gate(); },
     [](Machine& m, uint16_t, uint8_t value) { m.speaker().write_gate(value); }},
    // Hercules 6845, mode control, status and configuration.
    {pc::port::hercules_crtc_index, pc::port::hercules_configuration,
     [](Machine& m, uint16_t port) { return m.video().read_port(port); },
     [](Machine& m, uint16_t port, uint8_t value) { m.video().write_port(port, value); }},
    // EGA/VGA sequencer and graphics controller.
    {pc::port::sequencer_index, pc::port::graphics_data,
     [](Machine& m, uint16_t port) { return m.video().read_port(port); },
     [](Machine& m, uint16_t port, uint8_t value) { m.video().write_port(port, value); }},
};

const PortRange* range_of(uint16_t port) {
    for (const PortRange& range : port_ranges)
        if (port >= range.first && port <= range.last) return &range;
    return nullptr;
}

}  // namespace

uint8_t Machine::port_in(uint16_t port) {
    const PortRange* range = range_of(port);
    return range && range->in ? range->in(*this, port) : floating_bus;
}

void Machine::port_out(uint16_t port, uint8_t value) {
    const PortRange* range = range_of(port);
    if (range && range->out) range->out(*this, port, value);
}

}  // namespace machine
