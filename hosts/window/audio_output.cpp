// audio_output.cpp: SDL audio device, pull callback, latency and idle handling.
#include "hosts/window/audio_output.h"

namespace window {
namespace {

constexpr int sample_rate_hz = 48000;
constexpr Uint16 buffer_samples = 512;
// Sound is played this long after the machine made it: enough to cover the device's
// buffers and a late callback, short enough to feel immediate.
constexpr machine::MachineTime latency = machine::pit_hz * 60 / 1000;
// Drift between the sound card's clock and the steady clock beyond this is corrected.
constexpr machine::MachineTime drift_limit = machine::pit_hz * 40 / 1000;
// Silence for this long stops the device.
constexpr uint64_t quiet_seconds_before_pause = 2;

}  // namespace

AudioOutput::AudioOutput(std::function<machine::MachineTime()> clock, std::function<void()> went_quiet)
    : clock_(std::move(clock)), went_quiet_(std::move(went_quiet)) {}

AudioOutput::~AudioOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

bool AudioOutput::open() {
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
    wave_.emplace(uint32_t(have.freq));
    return true;  // paused until the speaker first sounds
}

void AudioOutput::callback(void* self, Uint8* stream, int length_bytes) {
    static_cast<AudioOutput*>(self)->fill(reinterpret_cast<int16_t*>(stream), size_t(length_bytes) / sizeof(int16_t));
}

// Audio thread.
void AudioOutput::fill(int16_t* out, size_t count) {
    bool report = false;
    {
        std::lock_guard lock(wave_mutex_);
        const uint32_t rate = wave_->rate_hz();
        next_sample_time_ = started_at_ + samples_since_start_ * machine::pit_hz / rate;
        // Keep the sound card's clock tied to the machine's.
        const machine::MachineTime now = clock_();
        const machine::MachineTime wanted = now > latency ? now - latency : 0;
        const machine::MachineTime off = next_sample_time_ > wanted ? next_sample_time_ - wanted : wanted - next_sample_time_;
        if (off > drift_limit) {
            started_at_ = wanted;
            samples_since_start_ = 0;
            next_sample_time_ = wanted;
        }
        wave_->render(next_sample_time_, out, count);
        samples_since_start_ += count;
        if (wave_->quiet()) quiet_samples_ += count;
        else quiet_samples_ = 0;
        report = quiet_samples_ >= quiet_seconds_before_pause * rate && !quiet_reported_.exchange(true);
    }
    if (report && went_quiet_) went_quiet_();
}

// Both callers hold control_mutex_.
void AudioOutput::start_locked_device() {
    {
        std::lock_guard lock(wave_mutex_);
        const machine::MachineTime now = clock_();
        started_at_ = now > latency ? now - latency : 0;
        samples_since_start_ = 0;
        quiet_samples_ = 0;
        quiet_reported_ = false;
    }
    running_ = true;
    SDL_PauseAudioDevice(device_, 0);
}

void AudioOutput::speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) {
    if (device_ == 0) return;
    std::lock_guard control(control_mutex_);
    if (!running_ && !sounding) return;  // a stopped device is silent already
    {
        std::lock_guard lock(wave_mutex_);
        wave_->add({when, sounding, divisor});
        quiet_samples_ = 0;
    }
    if (!running_ && sounding) start_locked_device();
}

void AudioOutput::pause_if_quiet() {
    if (device_ == 0) return;
    std::lock_guard control(control_mutex_);
    {
        std::lock_guard lock(wave_mutex_);
        if (!wave_->quiet() || !quiet_reported_) return;
    }
    // The device lock SDL takes here is never held together with wave_mutex_ by us.
    SDL_PauseAudioDevice(device_, 1);
    running_ = false;
}

}  // namespace window
