// picture_format.h: recognising a picture file by its first 128 bytes and testing its
// size before anything is read.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/pcx_reader.h"

namespace graphics {

// The first bytes of a JIGSAW puzzle file.
constexpr size_t puzzle_signature_bytes = 10;
constexpr std::array<uint8_t, puzzle_signature_bytes> puzzle_signature = {'Z', 'I', 'R', 'B', '&',
                                                                          'T', 'O', 'L', 'L', 'A'};

// source_format::gif, iff, pcx or jigsaw; source_format::none when not recognised
// (GIF versions other than 87a included).
int16_t recognise_format(FileHeader header);
// The picture is 320 x 200 by the header. A PCX file passes by its resolution fields
// or by its window.
bool has_picture_size(int16_t format, FileHeader header);

}  // namespace graphics
