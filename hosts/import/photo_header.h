// photo_header.h: what a photo file says about itself before it is decoded: its
// format, the size of the image its decoder will make (so a huge one is refused
// before any memory is spent on it), the orientation its EXIF data asks for, and
// whether the file ends before its image does.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace import {

enum class PhotoFormat { png, jpeg, webp, bmp, tiff, gif };

struct PhotoHeader {
    PhotoFormat format = PhotoFormat::png;
    int width = 0;   // the image as it is decoded: for a GIF its first frame,
    int height = 0;  // for a JPEG its frame header
    int orientation = 1;  // EXIF orientation 1 to 8; 1 when none is given
    // The area the image is laid on, where that can be larger: a GIF's logical screen
    // grown to hold its first frame, which some decoders (browsers') make whole.
    int canvas_width = 0;
    int canvas_height = 0;
    // The file ends before its image data does. Decoders of JPEG, GIF and TIFF fill
    // what is missing with grey or nothing and say so only as a warning.
    bool cut_short = false;
};

// Nothing when the bytes are none of the formats, or their header is cut short or
// damaged.
std::optional<PhotoHeader> read_photo_header(std::span<const uint8_t> bytes);

// The value of a tag of the first image directory of TIFF-structured data (a TIFF
// file, or EXIF data without its "Exif" prefix), when it is a SHORT or LONG.
std::optional<uint32_t> tiff_tag(std::span<const uint8_t> tiff, uint16_t tag);

}  // namespace import
