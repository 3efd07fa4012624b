// speaker_wave.cpp: square wave synthesis in integer PIT cycles.
#include "machine/speaker_wave.h"

#include <cstddef>

namespace machine {

std::vector<int16_t> render_speaker(const std::vector<SpeakerChange>& changes, MachineTime start, MachineTime end,
                                    uint32_t rate, int16_t amplitude) {
    std::vector<int16_t> samples;
    if (end <= start) return samples;
    const uint64_t count = (end - start) * rate / pit_hz;
    samples.resize(count, 0);
    size_t next = 0;
    SpeakerChange state{start, false, 0};
    while (next < changes.size() && changes[next].when <= start) state = changes[next++];
    MachineTime phase_origin = state.when;
    for (uint64_t i = 0; i < count; ++i) {
        const MachineTime t = start + i * pit_hz / rate;
        while (next < changes.size() && changes[next].when <= t) {
            state = changes[next++];
            phase_origin = state.when;
        }
        if (!state.sounding) continue;
        const uint64_t period = state.divisor == 0 ? 65536 : state.divisor;
        const bool high = ((t - phase_origin) % period) < period / 2;
        samples[i] = high ? amplitude : int16_t(-amplitude);
    }
    return samples;
}

}  // namespace machine
