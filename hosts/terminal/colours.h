// colours.h: the display's RGB colours as the terminal's own: true colour, the
// 256-colour palette or the 16 ANSI colours, written as SGR parameters.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace terminal {

enum class ColourDepth { true_colour, palette_256, palette_16 };

// The terminal's own 16 colours in ANSI order, as it told them.
using Palette16 = std::array<uint32_t, 16>;

// What the terminal says of its colours when asked: terminfo's names through
// XTGETTCAP, its palette through OSC 4 (a terminal whose terminfo entry says 8
// colours often has 256 and true colour).
struct ColourAnswers {
    int colours = 0;      // XTGETTCAP colors; 0 when not answered
    bool direct = false;  // XTGETTCAP RGB known: 24-bit colour
    bool has_colour_255 = false;
    std::array<std::optional<uint32_t>, 16> base;
    std::optional<Palette16> palette() const;
};

// The questions that ask it, to be sent before the fence that ends all questions.
extern const std::string_view colour_questions;

// What the environment, terminfo and the terminal's answers tell about its colours,
// the answers counting before terminfo.
ColourDepth colour_depth_of(const char* colorterm, int terminfo_colours, const ColourAnswers& answers = {});

// The nearest colour of the xterm 256-colour cube and grey ramp (16-255; the first
// sixteen are left out because terminals theme them).
int nearest_256(uint32_t rgb);
// The nearest of the 16 text colours, as the ANSI colour number 0-15.
int nearest_ansi_16(uint32_t rgb);

// Appends the SGR parameters (without CSI and 'm') that set the foreground or
// background to `rgb`.
void append_colour(std::string& out, ColourDepth depth, bool background, uint32_t rgb);

// The ANSI colours (0-15) of text in `foreground` on `background` from a terminal's
// own palette: the nearest of each, except that two different colours never come out
// as the same one (the text then takes the nearest other).
std::pair<int, int> nearest_pair(const Palette16& palette, uint32_t foreground, uint32_t background);
// Appends the SGR parameters that set both colours so.
void append_colour_pair(std::string& out, const Palette16& palette, uint32_t foreground, uint32_t background);

}  // namespace terminal
