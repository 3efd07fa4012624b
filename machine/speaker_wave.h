// speaker_wave.h: turns the speaker's time-stamped changes into samples. The
// square wave's phase restarts with every change, so equal scripts give equal files.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/machine_time.h"

namespace machine {

struct SpeakerChange {
    MachineTime when = 0;
    bool sounding = false;
    uint16_t divisor = 0;
};

// Samples from `start` to `end` at `rate` Hz, amplitude +/- `amplitude`.
std::vector<int16_t> render_speaker(const std::vector<SpeakerChange>& changes, MachineTime start, MachineTime end,
                                    uint32_t rate, int16_t amplitude = 8000);

// The tone of a divisor (0 counts as 65536), in millihertz.
constexpr uint64_t tone_millihertz(uint16_t divisor) { return pit_hz * 1000 / (divisor == 0 ? 65536u : divisor); }

}  // namespace machine
