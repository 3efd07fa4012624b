// jigsaw_fixtures.h: small picture files for the Jigsaw's program tests (a 256-colour
// PCX and JIGSAW puzzle files) and readers for what the program writes back (saved
// puzzles, the speaker's WAV).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace jigsaw_fixtures {

using Bytes = std::vector<uint8_t>;
using Map = std::array<uint16_t, 400>;

// 320 x 200 pixels of one byte, different in every 8 x 20 block, so every piece of
// every grid can be told from every other.
Bytes picture_pixels();
// A 256-colour PCX of those pixels (both size fields give 320 x 200).
Bytes pcx_file(const Bytes& pixels);
Bytes pcx_file_sized(int width, int height);
// A JIGSAW file whose pixels are `pixels` rearranged as `map` says on grid `difficulty`.
Bytes puzzle_file(const Bytes& pixels, uint16_t difficulty, const Map& map);
// The map of a solved grid, and one with the given cells exchanged.
Map solved_map(uint16_t difficulty);
Map exchanged(Map map, int c1, int r1, int c2, int r2);

struct SavedPuzzle {
    bool valid = false;
    Bytes pixels;
    uint16_t difficulty = 0;
    Map map{};
};
SavedPuzzle read_saved(const Bytes& file);

// The speaker in a WAV: the frequency of the sound in each tick-long window (0 silent).
std::vector<int> tick_frequencies(const Bytes& wav);
// Frequencies heard in the first `ticks` windows after the first sound.
std::vector<int> first_sound(const Bytes& wav, size_t ticks);

}  // namespace jigsaw_fixtures
