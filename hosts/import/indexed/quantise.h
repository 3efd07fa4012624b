// quantise.h: a 320 x 200 true-colour picture turned into palette indices, for the
// sample pictures and for imported photos alike.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/import/indexed/indexed_picture.h"

namespace pictures {

// How a chosen palette is found and spread for dithering: libimagequant's speed (1,
// the slowest and most careful, to 10), the rounds that move the entries towards what
// the dithered pixels asked for, and the share of the way each round moves them.
struct Refinement {
    int palette_speed = 1;
    int spread_rounds = 2;
    double spread_share = 0.25;
};

// What the sample pictures are made with (the tests hold their bytes).
constexpr Refinement careful_refinement{};
// At 128 colours and more, for photos: a quick palette spread further comes closer to
// the photo, as the eye blends it, than the careful one, in a third of the time.
constexpr Refinement quick_refinement{10, 3, 0.35};

struct QuantiseOptions {
    int colours = 256;         // 2 to 256 palette entries, chosen for the picture
    double dithering = 1.0;    // 0 (none) to 1 (full error diffusion)
    bool six_bit_palette = true;  // chosen palette entries at the precision the VGA DAC keeps
    Refinement refinement = careful_refinement;
    // When not empty, the palette to use as it stands (and `colours` is ignored).
    std::vector<std::array<uint8_t, 3>> fixed_palette;
};

// `rgba` is width x height pixels of four bytes, rows top to bottom. The palette has
// exactly the entries asked for (unused ones black). Nothing when the library fails.
std::optional<Indexed> quantise_rgba(const std::vector<uint8_t>& rgba, const QuantiseOptions& options);

}  // namespace pictures
