// nearest_colour_test.cpp: the nearest-colour search answers exactly what measuring
// every palette entry in order answers, ties to the lowest index included, whatever
// the guess, on palettes spread, clustered, repeated and of one entry.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "hosts/import/indexed/nearest_colour.h"

namespace {

using Palette = std::vector<std::array<uint8_t, 3>>;

// The reference answer: a plain scan whose strict comparison keeps the first of equally near
// entries. It measures with NearestColour's own distance, so rounding is the same on both sides
// and the test checks the search, not the formula.
size_t measuring_every_entry(const float (&wanted)[3], const Palette& palette) {
    size_t best = 0;
    float best_distance = 1e30f;
    for (size_t i = 0; i < palette.size(); ++i) {
        const std::array<float, 3> colour{float(palette[i][0]), float(palette[i][1]), float(palette[i][2])};
        const float d = pictures::NearestColour::distance(wanted, colour);
        if (d < best_distance) {
            best_distance = d;
            best = i;
        }
    }
    return best;
}

TEST(NearestColour, AnswersAsMeasuringEveryEntryDoes) {
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 random(7);
    const auto byte = [&](int low, int high) { return uint8_t(std::uniform_int_distribution<int>(low, high)(random)); };
    std::vector<std::pair<const char*, Palette>> palettes;
    Palette spread(256), clustered(256), repeated, grey(256);
    for (auto& colour : spread) colour = {byte(0, 255), byte(0, 255), byte(0, 255)};
    for (auto& colour : clustered) colour = {byte(100, 120), byte(40, 60), byte(200, 215)};
    // Each of the 64 colours fills four neighbouring entries, so the right answer is always a
    // multiple of 4: for a colour held at 8 to 11, only 8 passes.
    for (int i = 0; i < 64; ++i) repeated.insert(repeated.end(), 4, {byte(0, 255), byte(0, 255), byte(0, 255)});
    for (size_t i = 0; i < grey.size(); ++i) grey[i] = {uint8_t(i), uint8_t(i), uint8_t(i)};
    palettes = {{"spread", spread}, {"clustered", clustered}, {"repeated", repeated}, {"grey", grey},
                {"one entry", {{9, 9, 9}}}, {"two", {{0, 0, 0}, {255, 255, 255}}}};
    for (const auto& [what, palette] : palettes) {
        const pictures::NearestColour nearest(palette);
        size_t guess = 0;
        for (int n = 0; n < 20000; ++n) {
            // Whole values (undithered pixels, and equal distances), and fractions.
            const bool whole = n % 2 == 0;
            const auto value = [&] {
                return whole ? float(byte(0, 255)) : std::uniform_real_distribution<float>(0, 255)(random);
            };
            const float wanted[3] = {value(), value(), value()};
            const size_t expected = measuring_every_entry(wanted, palette);
            const size_t found = nearest(wanted, guess);
            // The first mismatch ends the whole test, leaving later palettes untried; the message
            // gives the palette and the colour wanted.
            ASSERT_EQ(found, expected) << what << ": " << wanted[0] << ", " << wanted[1] << ", " << wanted[2];
            // The next round's guess is usually this answer, but after every third round it is a
            // random byte, which may lie past the end of the small palettes, such as 200 with one
            // entry. The search has to answer correctly even then.
            guess = n % 3 == 0 ? size_t(byte(0, 255)) : found;
        }
    }
}

}  // namespace
