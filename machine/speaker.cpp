// speaker.cpp: channel 2 programming (control word, low then high byte) and the gate.
#include "machine/speaker.h"

namespace machine {

void Speaker::write_control(uint8_t value) {
    if ((value >> 6) != 2) return;  // only channel 2 drives the speaker
    // A control word restarts both byte sequences, so the next write or read is a low byte again.
    expecting_high_byte_ = false;
    reading_high_byte_ = false;
}

void Speaker::write_channel2(uint8_t value) {
    if (!expecting_high_byte_) {
        latch_ = value;
        expecting_high_byte_ = true;
        return;
    }
    // The divisor changes only once both bytes are in, so no half-written pitch is heard: 0xA9
    // then 0x04 gives 0x04A9, or 1193.
    divisor_ = uint16_t(latch_ | (value << 8));
    expecting_high_byte_ = false;
    changed();
}

uint8_t Speaker::read_channel2() {
    reading_high_byte_ = !reading_high_byte_;
    return reading_high_byte_ ? uint8_t(divisor_) : uint8_t(divisor_ >> 8);
}

void Speaker::write_gate(uint8_t value) {
    gate_bits_ = value;
    changed();
}

void Speaker::changed() {
    const bool now_sounding = sounding();
    // A new divisor while silent is not reported; the listener gets it when the sound starts.
    if (now_sounding == was_sounding_ && (!now_sounding || divisor_ == last_divisor_)) return;
    was_sounding_ = now_sounding;
    last_divisor_ = divisor_;
    listener_(now_sounding, divisor_);
}

}  // namespace machine
