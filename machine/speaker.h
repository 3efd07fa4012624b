// speaker.h: PIT channel 2 and the speaker gate bits of port 61h. Every change of
// what the speaker sounds is stamped with the machine's time for the host.
#pragma once

#include <cstdint>
#include <functional>

#include "machine/machine_time.h"

namespace machine {

class Speaker {
public:
    using Listener = std::function<void(bool sounding, uint16_t divisor)>;
    explicit Speaker(Listener listener) : listener_(std::move(listener)) {}

    void write_control(uint8_t value);     // port 43h
    void write_channel2(uint8_t value);    // port 42h
    void write_gate(uint8_t value);        // port 61h
    uint8_t read_gate() const { return gate_bits_; }
    uint8_t read_channel2();

    bool sounding() const { return (gate_bits_ & 0x03) == 0x03; }
    uint16_t divisor() const { return divisor_; }

private:
    void changed();

    Listener listener_;
    uint8_t gate_bits_ = 0;
    uint16_t divisor_ = 0;  // 0 counts as 65536, as on the 8253
    uint16_t latch_ = 0;
    bool expecting_high_byte_ = false;
    bool reading_high_byte_ = false;
    bool was_sounding_ = false;
    uint16_t last_divisor_ = 0;
};

}  // namespace machine
