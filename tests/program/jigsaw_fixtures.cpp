// jigsaw_fixtures.cpp: builders for the Jigsaw's test files and readers for its outputs.
#include "tests/program/jigsaw_fixtures.h"

#include <cstring>

namespace jigsaw_fixtures {

namespace {
// Grid sizes by difficulty: 0 is 8 x 4, 4 is 8 x 8 and 9 is 10 x 10. Each entry divides 320 or 200
// exactly, so the pieces cover the picture with no remainder.
constexpr int columns_of[12] = {8, 10, 20, 40, 8, 10, 20, 40, 8, 10, 20, 40};
constexpr int rows_of[12] = {4, 4, 4, 4, 8, 8, 8, 8, 10, 10, 10, 10};

// Stores the low byte first; both at and at + 1 must lie inside the buffer.
void put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
uint16_t get16(const Bytes& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
uint32_t get32(const Bytes& b, size_t at) { return uint32_t(get16(b, at)) | uint32_t(get16(b, at + 2)) << 16; }
}  // namespace

Bytes picture_pixels() {
    Bytes pixels(64000);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int block = (y / 20) * 40 + x / 8;  // 0..399
            // Each block mixes its own number into a small pattern.
            pixels[size_t(y * 320 + x)] = uint8_t((block * 37 + (block >> 8) * 128 + (x % 8) * 3 + (y % 20)) & 0xFF);
        }
    }
    return pixels;
}

namespace {
Bytes pcx_header(int width, int height) {
    Bytes b(128, 0);
    b[0] = 0x0A;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    // These two fields hold the last column and row, not the size, so 320 x 200 is written as 319
    // and 199.
    put16(b, 8, uint16_t(width - 1));
    put16(b, 10, uint16_t(height - 1));
    put16(b, 12, uint16_t(width));
    put16(b, 14, uint16_t(height));
    b[65] = 1;
    put16(b, 66, uint16_t(width));
    return b;
}
}  // namespace

Bytes pcx_file(const Bytes& pixels) {
    Bytes b = pcx_header(320, 200);
    for (uint8_t p : pixels) {
        b.push_back(0xC1);  // a run of one: always valid, whatever the value
        b.push_back(p);
    }
    // This byte announces the palette of 256 colours, three bytes each, that ends the file.
    b.push_back(0x0C);
    for (int i = 0; i < 768; ++i) b.push_back(uint8_t((i * 41 + i / 3) & 0xFF));
    return b;
}

Bytes pcx_file_sized(int width, int height) {
    Bytes b = pcx_header(width, height);
    // Two bytes per pixel plus 769 for the palette and its marker give the length pcx_file would
    // produce. The filler carries no picture; only the size in the header matters.
    b.resize(b.size() + size_t(width * height) * 2 + 769, 0xC1);
    return b;
}

// A map is indexed by column * 10 + row, while pieces are numbered along the rows. On the 8 x 4
// grid cell (1, 1) is entry 11 and holds piece 9. Entries outside the grid stay 0.
Map solved_map(uint16_t difficulty) {
    Map map{};
    const int columns = columns_of[difficulty], rows = rows_of[difficulty];
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) map[size_t(c * 10 + r)] = uint16_t(r * columns + c);
    return map;
}

Map exchanged(Map map, int c1, int r1, int c2, int r2) {
    std::swap(map[size_t(c1 * 10 + r1)], map[size_t(c2 * 10 + r2)]);
    return map;
}

Bytes puzzle_file(const Bytes& pixels, uint16_t difficulty, const Map& map) {
    // 10 bytes of signature, 64000 pixels, 768 of palette, 2 of difficulty and 800 of map make
    // 65580.
    Bytes b(65580, 0);
    std::memcpy(b.data(), "ZIRB&TOLLA", 10);
    const int columns = columns_of[difficulty], rows = rows_of[difficulty];
    const int w = 320 / columns, h = 200 / rows;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const uint16_t piece = map[size_t((x / w) * 10 + y / h)];
            // Finds where the pixel lies in the whole picture. With 40 x 50 pieces, piece 9 in
            // cell (0, 0) takes its first pixel from (40, 50).
            const int sx = (piece % columns) * w + x % w, sy = (piece / columns) * h + y % h;
            b[size_t(10 + y * 320 + x)] = pixels[size_t(sy * 320 + sx)];
        }
    }
    for (int i = 0; i < 768; ++i) b[size_t(64010 + i)] = uint8_t((i * 4) & 0xFC);
    put16(b, 64778, difficulty);
    for (size_t i = 0; i < 400; ++i) put16(b, 64780 + 2 * i, map[i]);
    return b;
}

SavedPuzzle read_saved(const Bytes& file) {
    SavedPuzzle s;
    // A wrong size or signature returns the empty puzzle with valid still false, so callers check
    // that first.
    if (file.size() != 65580 || std::memcmp(file.data(), "ZIRB&TOLLA", 10) != 0) return s;
    s.valid = true;
    s.pixels.assign(file.begin() + 10, file.begin() + 64010);
    s.difficulty = get16(file, 64778);
    for (size_t i = 0; i < 400; ++i) s.map[i] = get16(file, 64780 + 2 * i);
    return s;
}

std::vector<int> tick_frequencies(const Bytes& wav) {
    std::vector<int> out;
    if (wav.size() < 44 || std::memcmp(wav.data(), "RIFF", 4) != 0) return out;
    const uint32_t rate = get32(wav, 24);
    // The timer ticks 18.2 times a second: at 44100 samples a second a window is 2423 samples.
    const size_t window = size_t(rate * 10 / 182);  // one timer tick of samples
    std::vector<int16_t> samples((wav.size() - 44) / 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(get16(wav, 44 + 2 * i));
    for (size_t start = 0; start + window <= samples.size(); start += window) {
        int changes = 0;
        int last = 0;
        for (size_t i = start; i < start + window; ++i) {
            const int sign = samples[i] > 0 ? 1 : samples[i] < 0 ? -1 : 0;
            if (sign != 0 && last != 0 && sign != last) ++changes;
            // Zero samples leave the last sign standing, so a swing from positive through zero to
            // negative counts as one change.
            if (sign != 0) last = sign;
        }
        // A cycle has two sign changes, hence the halving: 29 changes in 2423 samples at 44100
        // give 263 Hz.
        out.push_back(int(int64_t(changes) * rate / 2 / int64_t(window)));
    }
    return out;
}

std::vector<int> first_sound(const Bytes& wav, size_t ticks) {
    const std::vector<int> all = tick_frequencies(wav);
    size_t first = 0;
    while (first < all.size() && all[first] == 0) ++first;
    std::vector<int> out;
    // Silent windows after the first sound are kept as 0. The result is shorter than ticks when
    // the recording ends early, and empty when it holds no sound.
    for (size_t i = first; i < all.size() && out.size() < ticks; ++i) out.push_back(all[i]);
    return out;
}

}  // namespace jigsaw_fixtures
