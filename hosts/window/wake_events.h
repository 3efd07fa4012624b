// wake_events.h: how the program's thread and the sound wake the window thread: one
// SDL user event, its code saying why.
#pragma once

#include <SDL.h>

#include <atomic>

namespace window {

enum class Wake : Sint32 { frame_ready, program_ending, program_ended, audio_needed, audio_quiet };

// Wakes the window thread with the SDL event `wake_event` names: none until SDL's
// events are up, and until then the program's wakes are left out (the window takes its
// first picture without one, and nothing else the program does that early needs it).
inline void push_wake(const std::atomic<Uint32>& wake_event, Wake what) {
    SDL_Event event{};
    event.type = wake_event.load();
    if (event.type == 0) return;
    event.user.code = Sint32(what);
    SDL_PushEvent(&event);
}

}  // namespace window
