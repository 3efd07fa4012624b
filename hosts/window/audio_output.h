// audio_output.h: the PC speaker through the sound card. The machine's speaker
// changes are played a fixed latency after their machine time; the device runs only
// while there is something to hear, so an idle program costs no audio work.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "hosts/window/square_wave.h"

namespace window {

class AudioOutput {
public:
    // `clock` gives the machine's present time (any thread); `went_quiet` is called
    // from the audio thread when the output has been silent a while (must not block).
    AudioOutput(std::function<machine::MachineTime()> clock, std::function<void()> went_quiet);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // False when no device opened: the run is silent.
    bool open();
    // Program thread.
    void speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor);
    // Window thread, after went_quiet: stops the device if it is still quiet.
    void pause_if_quiet();

private:
    static void callback(void* self, Uint8* stream, int length_bytes);
    void fill(int16_t* out, size_t count);
    void start_locked_device();

    std::function<machine::MachineTime()> clock_;
    std::function<void()> went_quiet_;
    SDL_AudioDeviceID device_ = 0;
    std::optional<SquareWave> wave_;

    std::mutex control_mutex_;  // serialises starting and stopping the device
    std::mutex wave_mutex_;     // the wave and its clock, shared with the audio thread
    bool running_ = false;
    machine::MachineTime next_sample_time_ = 0;
    uint64_t samples_since_start_ = 0;
    machine::MachineTime started_at_ = 0;
    uint64_t quiet_samples_ = 0;
    std::atomic<bool> quiet_reported_{false};
};

}  // namespace window
