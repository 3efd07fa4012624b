// speaker.cpp: speaker gate and PIT channel 2, the only code that touches them.
#include "services/speaker.h"

#include "pc/ports.h"

namespace services {
namespace {
constexpr uint8_t channel2_square_wave = 0xB6;  // channel 2, low then high byte, mode 3, binary
constexpr uint8_t gate_bits = 0x03;             // timer gate and speaker data
}  // namespace

void speaker_tone(uint16_t divisor) {
    pc::out8(pc::port::pit_control, channel2_square_wave);
    pc::out8(pc::port::pit_channel2, uint8_t(divisor));
    pc::out8(pc::port::pit_channel2, uint8_t(divisor >> 8));
    pc::out8(pc::port::speaker_gate, uint8_t(pc::in8(pc::port::speaker_gate) | gate_bits));
}

void speaker_off() { pc::out8(pc::port::speaker_gate, uint8_t(pc::in8(pc::port::speaker_gate) & ~gate_bits)); }

bool speaker_sounding() { return (pc::in8(pc::port::speaker_gate) & gate_bits) == gate_bits; }

void speaker_on() { pc::out8(pc::port::speaker_gate, uint8_t(pc::in8(pc::port::speaker_gate) | gate_bits)); }

}  // namespace services
