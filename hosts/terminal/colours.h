// colours.h: the display's RGB colours as the terminal's own: true colour, the
// 256-colour palette or the 16 ANSI colours, written as SGR parameters.
#pragma once

#include <cstdint>
#include <string>

namespace terminal {

enum class ColourDepth { true_colour, palette_256, palette_16 };

// What the environment and terminfo tell about the terminal's colours.
ColourDepth colour_depth_of(const char* colorterm, int terminfo_colours);

// The nearest colour of the xterm 256-colour cube and grey ramp (16-255; the first
// sixteen are left out because terminals theme them).
int nearest_256(uint32_t rgb);
// The nearest of the 16 text colours, as the ANSI colour number 0-15.
int nearest_ansi_16(uint32_t rgb);

// Appends the SGR parameters (without CSI and 'm') that set the foreground or
// background to `rgb`.
void append_colour(std::string& out, ColourDepth depth, bool background, uint32_t rgb);

}  // namespace terminal
