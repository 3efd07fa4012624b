// puzzle_file.cpp: the JIGSAW puzzle file's reader, checks and writer.
#include "games/jigsaw/puzzle_file.h"

#include <algorithm>
#include <bitset>

namespace graphics {
namespace {

// Converts a puzzle to and from a flat run of bytes: signature, pixels, palette, a difficulty word
// and 400 map words, each word low byte first. Reading depends on the source's running position,
// so the parts must be taken in that order. read_puzzle_fields jumps straight to the words at the
// end, which lets a caller test them with puzzle_fields_valid before decode_puzzle overwrites a
// picture.
constexpr int difficulty_count = 12;
// Both tables are indexed by difficulty: 5 means 10 columns by 8 rows, so 80 pieces.
constexpr std::array<uint8_t, difficulty_count> grid_columns = {8, 10, 20, 40, 8, 10, 20, 40, 8, 10, 20, 40};
constexpr std::array<uint8_t, difficulty_count> grid_rows = {4, 4, 4, 4, 8, 8, 8, 8, 10, 10, 10, 10};
constexpr int map_rows = 10;  // the map is stored column after column, ten rows each

uint16_t little16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

void read_fields_here(ByteSource& source, uint16_t& difficulty, PieceMapWords& piece_map) {
    // 802 bytes, which from puzzle_fields_offset reach exactly to puzzle_file_bytes: 64778 + 802 =
    // 65580.
    std::array<uint8_t, 2 + 2 * piece_map_words> fields{};
    source.read(fields);
    difficulty = little16(fields.data());
    for (size_t i = 0; i < piece_map_words; ++i) piece_map[i] = little16(&fields[2 + 2 * i]);
}

}  // namespace

void read_puzzle_fields(ByteSource& source, uint16_t& difficulty, PieceMapWords& piece_map) {
    source.skip(puzzle_fields_offset);
    read_fields_here(source, difficulty, piece_map);
}

bool puzzle_fields_valid(uint16_t difficulty, const PieceMapWords& piece_map) {
    if (difficulty >= difficulty_count) return false;
    const int columns = grid_columns[difficulty];
    const int rows = grid_rows[difficulty];
    std::bitset<piece_map_words> seen;
    for (size_t i = 0; i < piece_map_words; ++i) {
        // Index 23 is column 2, row 3. The stride is ten on smaller grids too, so a grid of 4 rows
        // skips six entries in each column.
        const int column = int(i) / map_rows;
        const int row = int(i) % map_rows;
        const uint16_t piece = piece_map[i];
        if (column >= columns || row >= rows) continue;
        // The range test must come first: a piece can be as large as 65535, and seen has only 400
        // bits.
        if (piece >= columns * rows || seen[piece]) return false;
        seen[piece] = true;
    }
    // As many cells as pieces, all in range and none repeated, means that no piece is missing.
    return true;
}

int decode_puzzle(ByteSource& source, Picture& target, uint16_t& difficulty, PieceMapWords& piece_map) {
    source.skip(puzzle_signature_bytes);
    source.read(target.pixels);
    source.read(target.palette);
    read_fields_here(source, difficulty, piece_map);
    target.colour_count = 256;
    target.width = picture_width;
    target.height = picture_height;
    return 0;
}

int encode_puzzle(const WriteBytes& write, Picture& source, VideoAdapter adapter, uint16_t difficulty,
                  const PieceMapWords& piece_map) {
    if (!write(puzzle_signature)) return -1;
    if (adapter == VideoAdapter::vga) {
        if (!write(source.pixels)) return -1;
        // Shifted in a copy: the palette in use keeps its 6-bit values.
        std::array<uint8_t, palette_bytes> palette = source.palette;
        // Turns 6-bit components into 8-bit ones: 63 becomes 252.
        for (uint8_t& component : palette) component = uint8_t(component << 2);
        if (!write(palette)) return -1;
    } else {
        const size_t row_bytes = packed_row_bytes(adapter);
        std::array<uint8_t, picture_width> row{};
        for (size_t y = 0; y < picture_height; ++y) {
            // Pixels are packed differently for each adapter, so rows are widened to one byte per
            // pixel to give the file a single layout.
            unpack_row(adapter, source.pixels.data() + y * row_bytes, row.data());
            if (!write(row)) return -1;
        }
        // Clearing first leaves black in the entries that the fixed colours do not cover; for
        // Hercules only entry 1, bytes 3 to 5, becomes white.
        source.palette.fill(0);
        switch (adapter) {
            case VideoAdapter::hercules: std::fill_n(source.palette.begin() + 3, 3, uint8_t{0xFF}); break;
            case VideoAdapter::cga: std::copy(cga_palette.begin(), cga_palette.end(), source.palette.begin()); break;
            default:
                std::copy(sixteen_colour_palette.begin(), sixteen_colour_palette.end(), source.palette.begin());
                break;
        }
        if (!write(source.palette)) return -1;
    }
    // Errors of these last two writes are not looked at.
    const std::array<uint8_t, 2> difficulty_bytes = {uint8_t(difficulty), uint8_t(difficulty >> 8)};
    write(difficulty_bytes);
    std::array<uint8_t, 2 * piece_map_words> map_bytes{};
    for (size_t i = 0; i < piece_map_words; ++i) {
        // Low byte first, as little16 expects: 300 is stored as 2Ch, 01h.
        map_bytes[2 * i] = uint8_t(piece_map[i]);
        map_bytes[2 * i + 1] = uint8_t(piece_map[i] >> 8);
    }
    write(map_bytes);
    return 0;
}

}  // namespace graphics
