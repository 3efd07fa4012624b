// speaker_wave.h: the one model that turns the speaker's time-stamped changes into
// samples, for every host: a band-limited square wave whose phase runs on across
// changes of pitch, with a level ramp of about a millisecond whenever the speaker
// starts or stops, so notes never click. Equal changes give equal samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "machine/machine_time.h"

namespace machine {

struct SpeakerChange {
    MachineTime when = 0;
    bool sounding = false;
    uint16_t divisor = 0;  // 0 counts as 65536, as on the 8253
};

class SpeakerWave {
public:
    // `already` is what the speaker is doing when the wave begins: a wave that starts
    // in the middle of a note plays it at full level from its first sample.
    explicit SpeakerWave(uint32_t rate_hz, const SpeakerChange& already = {});

    // Changes arrive in time order.
    void add(const SpeakerChange& change) { pending_.push_back(change); }
    // Renders `count` samples, the first at machine time `start`, one every
    // pit_hz / rate_hz cycles from there.
    void render(MachineTime start, int16_t* out, size_t count);
    // Nothing sounds, nothing is ramping down and nothing waits to be played.
    bool quiet() const { return !sounding_ && level_ == 0.0 && pending_.empty(); }
    uint32_t rate_hz() const { return rate_hz_; }

private:
    void apply(const SpeakerChange& change);

    uint32_t rate_hz_;
    double ramp_step_;
    std::deque<SpeakerChange> pending_;
    bool sounding_ = false;
    double cycles_per_sample_ = 0.0;  // fraction of a period one sample advances
    double phase_ = 0.0;              // 0 .. 1 within the period
    double level_ = 0.0;              // 0 .. 1, ramped
};

// A whole recording from `start` to `end` at `rate_hz`: the speaker doing `at_start`
// when it begins, then `changes` in time order.
std::vector<int16_t> render_speaker(const SpeakerChange& at_start, const std::vector<SpeakerChange>& changes,
                                    MachineTime start, MachineTime end, uint32_t rate_hz);

}  // namespace machine
