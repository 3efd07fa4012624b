// play_clock.h: the time a game has been played, counted on the BIOS tick count, which
// no game resets (the shared tick counter is set to 0 by several of them); a "Quit?"
// asked from outside the program does not count.
#pragma once

#include <cstdint>

namespace ui {

class PlayClock {
public:
    // From zero, running.
    void start();
    // Only time while running counts (a game suspended while its player is away).
    void pause();
    void resume();
    bool running() const { return running_; }
    // Ticks played so far; a time past 65535 ticks (an hour) stays 65535.
    uint16_t ticks() const;

private:
    void resume_now();
    uint32_t stretch() const;  // ticks played in the present stretch

    uint32_t banked_ = 0;      // ticks of the stretches before the present one
    uint32_t started_at_ = 0;  // BIOS tick count when the present stretch began
    uint32_t questions_at_start_ = 0;  // ticks_in_questions then (ui_state.h)
    bool running_ = false;
};

}  // namespace ui
