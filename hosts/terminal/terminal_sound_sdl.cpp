// terminal_sound_sdl.cpp: the speaker through SDL's audio alone (no SDL video), with
// the kit's audio output.
#include <SDL.h>

#include <atomic>
#include <cstdlib>

#include "hosts/terminal/quiet_stderr.h"
#include "hosts/terminal/terminal_sound.h"
#include "hosts/kit/audio_output.h"

namespace terminal {
namespace {

// Chooses at start between the local SDL audio device and silence, then carries speaker changes to
// the kit's audio output. The output asks to start or stop through a callback that only sets a
// flag and wakes the terminal thread, which does the work in service(). The outer class keeps SDL
// audio up around the inner one.
class DeviceSound final : public TerminalSound {
public:
    DeviceSound(std::function<machine::MachineTime()> clock, std::function<void()> wake)
        : audio_(std::move(clock), [this, wake = std::move(wake)](hosts::AudioOutput::Need need) {
              (need == hosts::AudioOutput::Need::start ? start_ : stop_) = true;
              wake();
          }) {}
    ~DeviceSound() override = default;
    bool probe() { return audio_.probe(); }
    void speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) override {
        audio_.speaker_changed(when, sounding, divisor);
    }
    void service() override {
        // The flag is cleared before the work, so a request that arrives meanwhile stays set for
        // the next call.
        if (start_.exchange(false)) audio_.start();
        if (stop_.exchange(false)) audio_.stop_if_quiet();
    }

private:
    // The flags stand before audio_, so they outlive it: its callback writes to them.
    std::atomic<bool> start_{false};
    std::atomic<bool> stop_{false};
    hosts::AudioOutput audio_;
};

// Keeps SDL's audio subsystem up while the sound lives.
class SdlAudio final : public TerminalSound {
public:
    explicit SdlAudio(std::unique_ptr<DeviceSound> sound) : sound_(std::move(sound)) {}
    ~SdlAudio() override {
        // Members are destroyed only after this body, so the output is dropped by hand while SDL
        // audio is still up.
        sound_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) override {
        sound_->speaker_changed(when, sounding, divisor);
    }
    void service() override { sound_->service(); }

private:
    std::unique_ptr<DeviceSound> sound_;
};

}  // namespace

std::unique_ptr<TerminalSound> TerminalSound::open(std::function<machine::MachineTime()> clock, std::function<void()> wake) {
    if (remote_session()) return std::make_unique<SilentSound>();
    bool started = false, probed = false;
    auto sound = std::make_unique<DeviceSound>(std::move(clock), std::move(wake));
    without_stderr([&] {
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        probed = started && sound->probe();
    });
    if (!started) return std::make_unique<SilentSound>();
    // SDL audio did start here, so it is quit again, after the output that uses it.
    if (!probed) {
        sound.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentSound>();
    }
    return std::make_unique<SdlAudio>(std::move(sound));
}

}  // namespace terminal
