// video_card.h: one display card that can do what all five adapters can: the BIOS
// text and graphics modes, EGA planar memory behind the sequencer and graphics
// controller, the Hercules ports and 6845 registers, and the VGA DAC. Which card the
// BIOS admits to is the machine's personality, not this class's concern.
#pragma once

#include <cstdint>

#include "machine/video_state.h"

namespace machine {

class VideoCard {
public:
    VideoState& state() { return state_; }
    const VideoState& state() const { return state_; }

    // Address space A0000h-BFFFFh.
    uint8_t read(uint32_t linear);
    void write(uint32_t linear, uint8_t value);

    // The Hercules and EGA/VGA register ports (the machine's port table routes them here).
    uint8_t read_port(uint16_t port);
    void write_port(uint16_t port, uint8_t value);

    // BIOS mode set: clears the memory the mode uses, resets registers the BIOS
    // programs, and the default palette for the mode.
    void set_mode(uint8_t mode);
    void set_dac(uint8_t first, uint16_t count, const uint8_t* rgb);

    // Counts every change that can alter the picture.
    uint64_t version() const { return version_; }
    void touch() { ++version_; }

private:
    uint8_t planar_read(uint32_t offset);
    void planar_write(uint32_t offset, uint8_t value);

    VideoState state_;
    uint64_t version_ = 1;
};

// The standard VGA power-on DAC (16 EGA colours, a grey ramp, the colour wheel).
void load_default_dac(VideoState& state);

}  // namespace machine
