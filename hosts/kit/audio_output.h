// audio_output.h: the PC speaker through the sound card. The machine's speaker
// changes are played a fixed latency after their machine time. The device is open
// only while there is something to hear: a quiet program costs no audio work at all.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "machine/speaker_wave.h"

namespace hosts {

class AudioOutput {
public:
    enum class Need { start, stop };
    // `clock` gives the machine's present time (any thread). `ask_host` asks the
    // host's own thread (the window's, the terminal's) to call start() or
    // stop_if_quiet(); it must not block.
    AudioOutput(std::function<machine::MachineTime()> clock, std::function<void(Need)> ask_host);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Host's thread: whether a device opens at all (false: the run is silent).
    bool probe();
    void start();
    void stop_if_quiet();

    // Any thread: the sound card plays silence while muted; the speaker runs on.
    void set_muted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_.load(); }
    // Silence while the window is away (apart from the player's own mute).
    void set_muted_while_away(bool muted) { muted_while_away_ = muted; }
    // Silence while the game is paused: a note held at the pause waits for the resume.
    void set_paused(bool paused) { paused_ = paused; }
    void set_volume(int percent) { volume_percent_ = percent; }

    // Program thread.
    void speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor);

private:
    static void callback(void* self, Uint8* stream, int length_bytes);
    void fill(int16_t* out, size_t count);
    bool open_device();

    std::function<machine::MachineTime()> clock_;
    std::function<void(Need)> ask_host_;
    std::atomic<bool> muted_{false};
    std::atomic<bool> muted_while_away_{false};
    std::atomic<bool> paused_{false};
    std::atomic<int> volume_percent_{100};
    SDL_AudioDeviceID device_ = 0;  // the host's thread only
    bool available_ = false;        // the host's thread only

    std::mutex mutex_;  // everything below, shared with the program and audio threads
    std::optional<machine::SpeakerWave> wave_;
    bool usable_ = false;
    bool active_ = false;     // the device is open and playing
    bool requested_ = false;  // a start is on its way to the host's thread
    machine::MachineTime started_at_ = 0;
    uint64_t samples_since_start_ = 0;
    uint64_t quiet_samples_ = 0;
    bool quiet_reported_ = false;
};

}  // namespace hosts
