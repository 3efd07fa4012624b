// photo_decoding.h: a photo file's bytes decoded by SDL2_image, to the size its
// header gives or not at all.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "hosts/import/photo.h"
#include "hosts/import/photo_header.h"

namespace import {

// The decoded photo, or why it could not be decoded (a decoder that finds an image of
// another size than `header` gives is refused before it allocates the image).
std::variant<Photo, std::string> decode_photo(std::span<const uint8_t> bytes, const PhotoHeader& header);

}  // namespace import
