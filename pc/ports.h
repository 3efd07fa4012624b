// ports.h: the I/O port space (display hardware, PIT, speaker gate).
#pragma once

#include <cstdint>

namespace pc {

uint8_t in8(uint16_t port);
void out8(uint16_t port, uint8_t value);
// OUT DX,AX: low byte to port, high byte to port + 1 (index/data pairs).
void out16(uint16_t port, uint16_t value);

// The 8253 timer's input clock: a channel that counts down from n runs at
// pit_input_hz / n.
constexpr uint32_t pit_input_hz = 1193180;

namespace port {
constexpr uint16_t pit_channel2 = 0x42;
constexpr uint16_t pit_control = 0x43;
constexpr uint16_t speaker_gate = 0x61;
constexpr uint16_t hercules_crtc_index = 0x3B4;
constexpr uint16_t hercules_crtc_data = 0x3B5;
constexpr uint16_t hercules_mode_control = 0x3B8;
constexpr uint16_t hercules_status = 0x3BA;
constexpr uint16_t hercules_configuration = 0x3BF;
constexpr uint16_t sequencer_index = 0x3C4;
constexpr uint16_t sequencer_data = 0x3C5;
constexpr uint16_t graphics_index = 0x3CE;
constexpr uint16_t graphics_data = 0x3CF;
}  // namespace port

}  // namespace pc
