// square_wave.h: the PC speaker as a band-limited square wave on an audio clock. The
// machine's time-stamped changes are played back in order; the phase runs on across
// changes of pitch, and the level ramps over about a millisecond whenever the speaker
// starts or stops, so notes never click.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "machine/machine_time.h"
#include "machine/speaker_wave.h"

namespace window {

class SquareWave {
public:
    explicit SquareWave(uint32_t rate_hz);

    // Changes arrive in time order.
    void add(const machine::SpeakerChange& change) { pending_.push_back(change); }
    // Renders `count` samples, the first at machine time `start`, one every
    // pit_hz / rate_hz cycles from there.
    void render(machine::MachineTime start, int16_t* out, size_t count);
    // Nothing sounds, nothing is ramping down and nothing waits to be played.
    bool quiet() const { return !sounding_ && level_ == 0.0 && pending_.empty(); }
    uint32_t rate_hz() const { return rate_hz_; }

private:
    void apply(const machine::SpeakerChange& change);

    uint32_t rate_hz_;
    double ramp_step_;
    std::deque<machine::SpeakerChange> pending_;
    bool sounding_ = false;
    double cycles_per_sample_ = 0.0;  // fraction of a period one sample advances
    double phase_ = 0.0;              // 0 .. 1 within the period
    double level_ = 0.0;              // 0 .. 1, ramped
};

}  // namespace window
