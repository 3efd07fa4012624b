// sound.h: speaker tunes played from the timer tick, and plain tones.
#pragma once

#include <cstdint>

namespace services {

enum Tune : int { TUNE_SOLVED = 0, TUNE_FAILED = 1, TUNE_BUZZ = 2, TUNE_START = 3 };

void play_tune(int tune);             // returns at once; the tune plays in the background
void stop_sound();                    // stops a tune and silences the speaker
void start_tone(uint16_t divisor);    // sounds until stop_sound, whatever sound_on says
void install_tune_player();           // hooks the player on the timer tick

}  // namespace services
