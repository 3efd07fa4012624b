// colours.cpp: nearest palette colours and their SGR parameters.
#include "hosts/terminal/colours.h"

#include <array>
#include <string_view>

#include "machine/display/palette.h"

namespace terminal {
namespace {

constexpr std::array<int, 6> cube_levels = {0, 95, 135, 175, 215, 255};

int red(uint32_t c) { return int(c >> 16) & 0xFF; }
int green(uint32_t c) { return int(c >> 8) & 0xFF; }
int blue(uint32_t c) { return int(c) & 0xFF; }

// The squared differences are summed without a square root, because callers only compare results.
// The largest possible sum, black against white, is 255 * 255 * 9 = 585225, well within an int.
int distance(uint32_t a, uint32_t b) {
    const int dr = red(a) - red(b), dg = green(a) - green(b), db = blue(a) - blue(b);
    return dr * dr * 3 + dg * dg * 4 + db * db * 2;  // eyes weigh green most
}

// Valid for 16 to 255 only: a lower index would make the cube subscripts negative. Index 196 gives
// i = 180, hence levels 5, 0, 0 and 0xFF0000; index 232 starts the greys at 8 and 255 ends them at
// 238.
uint32_t colour_256(int index) {
    if (index >= 232) {
        const auto v = uint32_t(8 + (index - 232) * 10);
        return v << 16 | v << 8 | v;
    }
    const int i = index - 16;
    return uint32_t(cube_levels[size_t(i / 36)]) << 16 | uint32_t(cube_levels[size_t(i / 6 % 6)]) << 8 |
           uint32_t(cube_levels[size_t(i % 6)]);
}

// VGA colour order (blue first) to ANSI order (red first).
constexpr std::array<int, 8> ansi_of_vga = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

// XTGETTCAP for "colors" and "RGB" (names in hex), then OSC 4 for the 16 colours and
// the last of 256.
const std::string_view colour_questions =
    "\x1BP+q636F6C6F7273\x1B\\"
    "\x1BP+q524742\x1B\\"
    "\x1B]4;0;?;1;?;2;?;3;?;4;?;5;?;6;?;7;?;8;?;9;?;10;?;11;?;12;?;13;?;14;?;15;?;255;?\x1B\\";

std::optional<Palette16> ColourAnswers::palette() const {
    Palette16 palette{};
    for (size_t i = 0; i < base.size(); ++i) {
        // One unanswered colour voids the whole palette; a CellWriter given no palette falls back
        // to append_colour.
        if (!base[i]) return std::nullopt;
        palette[i] = *base[i];
    }
    return palette;
}

ColourDepth colour_depth_of(const char* colorterm, int terminfo_colours, const ColourAnswers& answers) {
    // A string_view must not be built from a null pointer, so an unset variable becomes empty
    // text.
    const std::string_view says = colorterm ? colorterm : "";
    if (says == "truecolor" || says == "24bit" || answers.direct) return ColourDepth::true_colour;
    // Any one source is enough, so a terminfo count of 8 cannot lower what the terminal itself
    // answered.
    if (answers.colours >= 256 || answers.has_colour_255 || terminfo_colours >= 256) return ColourDepth::palette_256;
    return ColourDepth::palette_16;
}

int nearest_256(uint32_t rgb) {
    int best = 16, best_distance = distance(rgb, colour_256(16));
    for (int i = 17; i < 256; ++i) {
        const int d = distance(rgb, colour_256(i));
        // Strict comparison keeps the lowest index on a tie. For 0xAAAAAA the grey 168 (index 248)
        // wins with distance 36 over the cube's 175 with 225.
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

int nearest_ansi_16(uint32_t rgb) {
    int best = 0, best_distance = distance(rgb, machine::text_palette[0]);
    for (int i = 1; i < 16; ++i) {
        const int d = distance(rgb, machine::text_palette[size_t(i)]);
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    // The low three bits are reordered and the bright bit is kept: entry 9 becomes 4 + 8 = 12.
    return ansi_of_vga[size_t(best & 7)] + (best & 8);
}

void append_colour(std::string& out, ColourDepth depth, bool background, uint32_t rgb) {
    switch (depth) {
        case ColourDepth::true_colour:
            out += background ? "48;2;" : "38;2;";
            out += std::to_string(red(rgb)) + ';' + std::to_string(green(rgb)) + ';' + std::to_string(blue(rgb));
            return;
        case ColourDepth::palette_256:
            out += background ? "48;5;" : "38;5;";
            out += std::to_string(nearest_256(rgb));
            return;
        case ColourDepth::palette_16: {
            const int ansi = nearest_ansi_16(rgb);
            // Bright colours have their own SGR ranges: colour 12 becomes 94 as text and 104 as
            // background.
            const int base = (ansi >= 8 ? (background ? 100 : 90) : (background ? 40 : 30));
            out += std::to_string(base + (ansi & 7));
            return;
        }
    }
}

std::pair<int, int> nearest_pair(const Palette16& palette, uint32_t foreground, uint32_t background) {
    auto nearest = [&palette](uint32_t rgb, std::optional<uint32_t> avoid) {
        int best = 0, best_distance = -1;
        for (int i = 0; i < 16; ++i) {
            // Compares colour values, not indexes, so duplicates of the avoided colour are skipped
            // too. If all sixteen match it, the result stays 0.
            if (avoid && palette[size_t(i)] == *avoid) continue;
            const int d = distance(rgb, palette[size_t(i)]);
            // The negative start accepts the first entry not skipped, which need not be entry 0.
            if (best_distance < 0 || d < best_distance) {
                best = i;
                best_distance = d;
            }
        }
        return best;
    };
    const int back = nearest(background, std::nullopt);
    int fore = nearest(foreground, std::nullopt);
    // The background keeps its match and the text gives way. Text requested in exactly its
    // background's colour stays invisible.
    if (palette[size_t(fore)] == palette[size_t(back)] && foreground != background)
        fore = nearest(foreground, palette[size_t(back)]);
    return {fore, back};
}

void append_colour_pair(std::string& out, const Palette16& palette, uint32_t foreground, uint32_t background) {
    const auto [fore, back] = nearest_pair(palette, foreground, background);
    // The palette is already in ANSI order, so the indexes need no reordering: the pair 12 on 1
    // gives "94;41".
    out += std::to_string((fore >= 8 ? 90 : 30) + (fore & 7)) + ';' + std::to_string((back >= 8 ? 100 : 40) + (back & 7));
}

}  // namespace terminal
