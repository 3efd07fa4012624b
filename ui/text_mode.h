// text_mode.h: putting a monochrome (Hercules) card back into its text mode.
#pragma once

namespace graphics {

// Text mode 80 x 25 on a Hercules or other monochrome card, programmed through its
// ports; the BIOS mode byte stays 7.
void hercules_text_mode();

}  // namespace graphics
