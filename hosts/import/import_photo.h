// import_photo.h: one photo made into a 320 x 200 GIF87a picture in a PICTURES
// directory, under a name of its own that overwrites nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "hosts/import/fitting.h"

namespace import {

struct ImportOptions {
    Fit fit = Fit::crop;
    int colours = 256;        // 2 to 256
    double dithering = 1.0;   // 0 to 1
    // When set, the 320 x 200 true-colour picture before quantising is also saved
    // there as PNG (for measuring what the quantiser does).
    std::filesystem::path resized_png;
};

// Photos larger than this are refused before they are decoded.
constexpr long long largest_photo_pixels = 64LL * 1024 * 1024;
constexpr std::uintmax_t largest_photo_bytes = 256ull * 1024 * 1024;

struct ImportResult {
    bool ok = false;
    std::string name;    // the picture's 8.3 name, when ok
    std::string reason;  // why not, when not ok
};

ImportResult import_photo(const std::filesystem::path& photo, const std::filesystem::path& pictures,
                          const ImportOptions& options);

}  // namespace import
