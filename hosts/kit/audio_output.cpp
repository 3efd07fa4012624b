// audio_output.cpp: SDL audio device, pull callback, latency and idle handling.
#include "hosts/kit/audio_output.h"

#include <algorithm>

namespace hosts {
namespace {

constexpr int sample_rate_hz = 48000;
constexpr Uint16 buffer_samples = 512;
// Sound is played this long after the machine made it: enough to cover opening the
// device, its buffers and a late callback, short enough to feel immediate.
constexpr machine::MachineTime latency = machine::pit_hz * 60 / 1000;
// Drift between the sound card's clock and the steady clock beyond this is corrected.
constexpr machine::MachineTime drift_limit = machine::pit_hz * 40 / 1000;
// Silence for this long closes the device.
constexpr uint64_t quiet_seconds_before_stop = 2;

machine::MachineTime behind(machine::MachineTime now) { return now > latency ? now - latency : 0; }

}  // namespace

AudioOutput::AudioOutput(std::function<machine::MachineTime()> clock, std::function<void(Need)> ask_host)
    : clock_(std::move(clock)), ask_host_(std::move(ask_host)) {}

AudioOutput::~AudioOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

bool AudioOutput::open_device() {
    SDL_AudioSpec want{};
    want.freq = sample_rate_hz;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = buffer_samples;
    want.callback = &AudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return false;
    std::lock_guard lock(mutex_);
    if (!wave_ || wave_->rate_hz() != uint32_t(have.freq)) wave_.emplace(uint32_t(have.freq));
    return true;
}

bool AudioOutput::probe() {
    available_ = open_device();
    if (available_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    std::lock_guard lock(mutex_);
    usable_ = available_;
    return available_;
}

void AudioOutput::start() {
    if (!available_ || device_ != 0) return;
    if (!open_device()) {
        std::lock_guard lock(mutex_);
        requested_ = false;
        return;  // the device went away: stay silent until the next sound asks again
    }
    {
        std::lock_guard lock(mutex_);
        started_at_ = behind(clock_());
        samples_since_start_ = 0;
        quiet_samples_ = 0;
        quiet_reported_ = false;
        active_ = true;
        requested_ = false;
    }
    SDL_PauseAudioDevice(device_, 0);
}

void AudioOutput::stop_if_quiet() {
    if (device_ == 0) return;
    {
        std::lock_guard lock(mutex_);
        if (!quiet_reported_ || !wave_->quiet()) return;
        active_ = false;
    }
    // Joins the audio thread; the callback only ever waits for mutex_, not held here.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void AudioOutput::speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) {
    bool ask = false;
    {
        std::lock_guard lock(mutex_);
        if (!usable_ || (!active_ && !sounding)) return;  // a closed device is silent already
        wave_->add({when, sounding, divisor});
        quiet_samples_ = 0;
        if (!active_ && !requested_) ask = requested_ = true;
    }
    if (ask && ask_host_) ask_host_(Need::start);
}

void AudioOutput::callback(void* self, Uint8* stream, int length_bytes) {
    static_cast<AudioOutput*>(self)->fill(reinterpret_cast<int16_t*>(stream), size_t(length_bytes) / sizeof(int16_t));
}

// Audio thread.
void AudioOutput::fill(int16_t* out, size_t count) {
    bool report = false;
    {
        std::lock_guard lock(mutex_);
        const uint32_t rate = wave_->rate_hz();
        machine::MachineTime next = started_at_ + samples_since_start_ * machine::pit_hz / rate;
        // Keep the sound card's clock tied to the machine's.
        const machine::MachineTime wanted = behind(clock_());
        if ((next > wanted ? next - wanted : wanted - next) > drift_limit) {
            started_at_ = next = wanted;
            samples_since_start_ = 0;
        }
        wave_->render(next, out, count);
        if (muted_ || muted_while_away_ || paused_) std::fill(out, out + count, int16_t(0));
        else if (const int volume = volume_percent_; volume < 100)
            for (size_t i = 0; i < count; ++i) out[i] = int16_t(out[i] * volume / 100);
        samples_since_start_ += count;
        quiet_samples_ = wave_->quiet() ? quiet_samples_ + count : 0;
        if (quiet_samples_ >= quiet_seconds_before_stop * rate && !quiet_reported_) report = quiet_reported_ = true;
    }
    if (report && ask_host_) ask_host_(Need::stop);
}

}  // namespace hosts
