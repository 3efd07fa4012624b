// pcx_reader.h: the PCX reader for 4-, 16- and 256-colour pictures.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/byte_source.h"
#include "graphics/picture.h"
#include "graphics/video_adapter.h"

namespace graphics {

constexpr size_t header_bytes = 128;
using FileHeader = std::span<const uint8_t, header_bytes>;

// Reads a PCX file from its first byte into `target` as palette indices. `header` is
// the file's first 128 bytes. Returns 0, or -3 (before anything changes) when the
// header announces a layout other than 8 bits x 1 plane, 1 bit x 4 planes, 4 bits x
// 1 plane, 2 bits x 1 plane or 1 bit x 2 planes.
int decode_pcx(FileHeader header, ByteSource& source, Picture& target, VideoAdapter adapter);

}  // namespace graphics
