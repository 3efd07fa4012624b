// photo_decoding.h: a photo file's bytes decoded by SDL2_image.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "hosts/import/photo.h"

namespace import {

// The decoded photo, or why it could not be decoded.
std::variant<Photo, std::string> decode_photo(std::span<const uint8_t> bytes);

}  // namespace import
