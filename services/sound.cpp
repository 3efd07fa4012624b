// sound.cpp: placeholder until the tune player lands.
#include "services/sound.h"

namespace services {

uint16_t sound_on = 1;
void play_tune(int) {}
void stop_sound() {}
void start_tone(uint16_t) {}
void install_tune_player() {}

}  // namespace services
