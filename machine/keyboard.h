// keyboard.h: the BIOS keyboard buffer (16 words at 0040:001E, head and tail
// pointers at 0040:001A/1C, as the keyboard interrupt fills them) and the shift flags.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "machine/address_space.h"
#include "machine/input_event.h"

namespace machine {

class Keyboard {
public:
    explicit Keyboard(AddressSpace& memory);

    // The keyboard interrupt: a stroke goes into the BIOS buffer, or waits in the
    // controller while the buffer is full.
    void press(const KeyStroke& stroke);
    void set_live_flags(uint8_t flags);
    // The program is about to wait for input: keys it has read are let go.
    void release_read_modifiers();

    std::optional<uint16_t> peek();
    std::optional<uint16_t> take();
    uint8_t shift_flags();

private:
    void refill();
    void update_flags_byte();

    AddressSpace& memory_;
    std::deque<KeyStroke> waiting_;           // strokes not yet in the BIOS buffer
    std::deque<uint8_t> buffered_flags_;      // held flags of each buffered key, oldest first
    uint8_t live_flags_ = 0;
    uint8_t last_read_flags_ = 0;
};

}  // namespace machine
