// speaker_wave.cpp: polyBLEP square wave synthesis with level ramps.
#include "machine/speaker_wave.h"

#include <algorithm>
#include <cmath>

namespace machine {
namespace {

constexpr double amplitude = 8000.0;
constexpr double ramp_seconds = 0.001;

// The polynomial correction that takes the aliasing out of a step of the wave.
double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

SpeakerWave::SpeakerWave(uint32_t rate_hz, const SpeakerChange& already)
    : rate_hz_(rate_hz), ramp_step_(1.0 / (ramp_seconds * rate_hz)) {
    apply(already);
    level_ = sounding_ ? 1.0 : 0.0;
}

void SpeakerWave::apply(const SpeakerChange& change) {
    sounding_ = change.sounding;
    if (!change.sounding) return;  // the pitch holds through the ramp down
    const double period_cycles = change.divisor == 0 ? 65536.0 : double(change.divisor);
    // pit_hz / divisor Hz, as a fraction of a period per sample.
    cycles_per_sample_ = double(pit_hz) / period_cycles / double(rate_hz_);
}

void SpeakerWave::render(MachineTime start, int16_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const MachineTime t = start + MachineTime(i) * pit_hz / rate_hz_;
        while (!pending_.empty() && pending_.front().when <= t) {
            apply(pending_.front());
            pending_.pop_front();
        }
        const double target = sounding_ ? 1.0 : 0.0;
        if (level_ < target) level_ = std::min(target, level_ + ramp_step_);
        else if (level_ > target) level_ = std::max(target, level_ - ramp_step_);
        if (level_ == 0.0 || cycles_per_sample_ <= 0.0 || cycles_per_sample_ >= 0.5) {
            out[i] = 0;  // silent, or a pitch above what the sample rate can carry
            continue;
        }
        const double dt = cycles_per_sample_;
        double value = phase_ < 0.5 ? 1.0 : -1.0;
        value += poly_blep(phase_, dt);
        value -= poly_blep(std::fmod(phase_ + 0.5, 1.0), dt);
        out[i] = int16_t(std::lround(value * level_ * amplitude));
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
    }
}

std::vector<int16_t> render_speaker(const SpeakerChange& at_start, const std::vector<SpeakerChange>& changes,
                                    MachineTime start, MachineTime end, uint32_t rate_hz) {
    std::vector<int16_t> samples;
    if (end <= start) return samples;
    SpeakerWave wave(rate_hz, at_start);
    for (const SpeakerChange& change : changes) wave.add(change);
    samples.resize(size_t((end - start) * rate_hz / pit_hz));
    wave.render(start, samples.data(), samples.size());
    return samples;
}

}  // namespace machine
