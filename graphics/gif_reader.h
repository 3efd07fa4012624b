// gif_reader.h: the GIF87a reader: palette and LZW-coded image into the picture, one
// palette index per pixel.
#pragma once

#include "graphics/byte_source.h"
#include "graphics/picture.h"
#include "graphics/video_adapter.h"

namespace graphics {

// Reads a whole GIF file from its first byte into `target` (pixels, palette,
// colour_count, width, height, source_format); on VGA the palette comes out as 6-bit
// DAC values. A damaged image ends the decoding and keeps the rows decoded so far;
// the result is always 0.
int decode_gif(ByteSource& source, Picture& target, VideoAdapter adapter);

}  // namespace graphics
