// quantise.h: a 320 x 200 true-colour picture turned into palette indices, for the
// sample pictures and for imported photos alike.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/import/indexed/indexed_picture.h"

namespace pictures {

struct QuantiseOptions {
    int colours = 256;         // 2 to 256 palette entries, chosen for the picture
    double dithering = 1.0;    // 0 (none) to 1 (full error diffusion)
    bool six_bit_palette = true;  // chosen palette entries at the precision the VGA DAC keeps
    // When not empty, the palette to use as it stands (and `colours` is ignored).
    std::vector<std::array<uint8_t, 3>> fixed_palette;
};

// `rgba` is width x height pixels of four bytes, rows top to bottom. The palette has
// exactly the entries asked for (unused ones black). Nothing when the library fails.
std::optional<Indexed> quantise_rgba(const std::vector<uint8_t>& rgba, const QuantiseOptions& options);

}  // namespace pictures
