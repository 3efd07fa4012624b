// photo_header.h: what a photo file says about itself before it is decoded: its
// format, its size (so a huge one is refused before any memory is spent on it) and
// the orientation its EXIF data asks for.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace import {

enum class PhotoFormat { png, jpeg, webp, bmp, tiff, gif };

struct PhotoHeader {
    PhotoFormat format = PhotoFormat::png;
    int width = 0;
    int height = 0;
    int orientation = 1;  // EXIF orientation 1 to 8; 1 when none is given
};

// Nothing when the bytes are none of the formats, or their header is cut short.
std::optional<PhotoHeader> read_photo_header(std::span<const uint8_t> bytes);

// The value of a tag of the first image directory of TIFF-structured data (a TIFF
// file, or EXIF data without its "Exif" prefix), when it is a SHORT or LONG.
std::optional<uint32_t> tiff_tag(std::span<const uint8_t> tiff, uint16_t tag);

}  // namespace import
