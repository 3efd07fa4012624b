// speaker.h: the PC speaker through channel 2 of the interval timer and the gate
// bits of port 61h.
#pragma once

#include <cstdint>

namespace services {

void speaker_tone(uint16_t divisor);  // program channel 2, then open the gate
void speaker_off();                   // close the gate
bool speaker_sounding();              // the gate is open
void speaker_on();                    // open the gate on channel 2 as it is

}  // namespace services
