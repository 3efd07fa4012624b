// sound.h: speaker tunes played from the timer tick, and plain tones.
#pragma once

#include <cstdint>

namespace services {

// The four tunes, in the order of the tune table.
enum class Tune : uint8_t { solved = 0, failed = 1, buzz = 2, start = 3 };

void play_tune(Tune tune);            // returns at once; the tune plays in the background
void stop_sound();                    // stops a tune and silences the speaker
void start_tone(uint16_t divisor);    // sounds until stop_sound, whatever sound_on says
void install_tune_player();           // hooks the player on the timer tick

}  // namespace services
