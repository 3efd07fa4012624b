// nearest_colour.h: the palette entry nearest to a colour (squared sRGB distance, the
// lowest index among equals), found without measuring every entry: the palette is
// sorted along the direction in which it spreads most, and the search walks out from
// the colour's place in that direction until the distance along it alone is farther
// than the best so far.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pictures {

class NearestColour {
public:
    explicit NearestColour(const std::vector<std::array<uint8_t, 3>>& palette);

    // The answer is exactly that of measuring every entry in order. `guess`, an entry
    // likely to be near (the last answer for a neighbouring pixel), only speeds it up.
    size_t operator()(const float (&wanted)[3], size_t guess = 0) const;

    // The squared distance as every search measures it, one component after another.
    static float distance(const float (&wanted)[3], const std::array<float, 3>& colour) {
        float d = 0;
        for (size_t c = 0; c < 3; ++c) d += (wanted[c] - colour[c]) * (wanted[c] - colour[c]);
        return d;
    }

private:
    struct Entry {
        std::array<float, 3> colour;
        uint32_t index;
        double along;  // the colour's place in the direction
    };
    double along(const float (&colour)[3]) const;

    std::array<double, 3> direction_{1, 0, 0};   // of unit length
    std::vector<Entry> sorted_;                  // by their place in the direction
    std::vector<std::array<float, 3>> colours_;  // by index
    // Where in sorted_ to begin for a place: by its bucket of the places' range.
    static constexpr size_t buckets = 512;
    double first_place_ = 0, bucket_width_ = 1;
    std::array<uint16_t, buckets + 1> bucket_start_{};
};

}  // namespace pictures
