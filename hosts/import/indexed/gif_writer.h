// gif_writer.h: an indexed picture as a GIF87a file.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/import/indexed/indexed_picture.h"

namespace pictures {

std::vector<uint8_t> encode_gif(const Indexed& image);

}  // namespace pictures
