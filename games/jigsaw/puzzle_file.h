// puzzle_file.h: the JIGSAW puzzle file: a puzzle in progress with its picture,
// palette, difficulty and piece map, readable on any adapter.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "graphics/byte_source.h"
#include "graphics/picture.h"
#include "graphics/picture_format.h"
#include "graphics/video_adapter.h"

namespace graphics {

constexpr size_t puzzle_file_bytes = 65580;
constexpr size_t puzzle_fields_offset = 64778;  // difficulty, then the piece map
constexpr size_t piece_map_words = 400;
using PieceMapWords = std::array<uint16_t, piece_map_words>;

// Reads difficulty and piece map from a source at the file's first byte; missing
// bytes read as FFh.
void read_puzzle_fields(ByteSource& source, uint16_t& difficulty, PieceMapWords& piece_map);
// A difficulty 0-11 and a map holding each piece of that grid once in the grid's
// cells; the cells outside the grid may hold anything and are carried as they are.
bool puzzle_fields_valid(uint16_t difficulty, const PieceMapWords& piece_map);

// Reads the whole file from its first byte: pixels and the 8-bit palette into
// `target`, difficulty and map into the caller's fields. Returns 0.
int decode_puzzle(ByteSource& source, Picture& target, uint16_t& difficulty, PieceMapWords& piece_map);

// Writes the file through `write` (false on a write error): the picture unpacked to a
// byte per pixel, the palette with 8-bit components (on the adapters other than VGA
// the adapter's fixed palette, which also replaces the picture's). 0 when written,
// -1 when writing the signature, pixels or palette failed.
using WriteBytes = std::function<bool(std::span<const uint8_t>)>;
int encode_puzzle(const WriteBytes& write, Picture& source, VideoAdapter adapter, uint16_t difficulty,
                  const PieceMapWords& piece_map);

}  // namespace graphics
