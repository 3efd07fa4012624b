// picture_input.h: how the picture-reader fuzz targets take their input: the bytes are
// the file, the adapter follows from its length (so that every seed stays a real
// picture file), and the header is its first 128 bytes as the loader reads them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/pcx_reader.h"
#include "graphics/video_adapter.h"

namespace fuzz {

inline graphics::VideoAdapter adapter_for(size_t size) { return graphics::VideoAdapter(size % graphics::adapter_count); }

// Bytes past the end of a short file read as FFh, the byte reader's end marker.
inline std::array<uint8_t, graphics::header_bytes> file_header(const uint8_t* data, size_t size) {
    std::array<uint8_t, graphics::header_bytes> header;
    header.fill(0xFF);
    std::copy_n(data, std::min(size, header.size()), header.begin());
    return header;
}

}  // namespace fuzz
