// picture_format.h: recognising a picture file by its first 128 bytes and testing its
// size before anything is read.
#pragma once

#include <cstdint>

#include "graphics/pcx_reader.h"

namespace graphics {

// source_format::gif, iff, pcx or jigsaw; source_format::none when not recognised
// (GIF versions other than 87a included).
int16_t recognise_format(FileHeader header);
// The picture is 320 x 200 by the header. A PCX file passes by its resolution fields
// or by its window.
bool has_picture_size(int16_t format, FileHeader header);

}  // namespace graphics
