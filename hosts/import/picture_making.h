// picture_making.h: the import's steps after a photo is decoded, shared by every host
// whoever decodes the photo (SDL2_image natively, the browser's decoders on the page):
// the header check before decoding, the decoded pixels laid on black, and the fitted
// picture quantised, encoded and put into PICTURES under a name that overwrites nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "hosts/import/fitting.h"
#include "hosts/import/photo_header.h"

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

// What the photo's header says, or why the photo is refused before decoding.
std::variant<PhotoHeader, std::string> checked_header(std::span<const uint8_t> bytes);

// Decoded rows of four bytes a pixel (R, G, B and alpha, not premultiplied), `pitch`
// bytes apart, as the import's photo: transparency laid on black.
Photo photo_of_rgba(const uint8_t* rgba, int width, int height, size_t pitch);

// The fitted 320 x 200 picture (RGBA) as GIF87a; nothing when no palette could be had.
std::optional<std::vector<uint8_t>> gif_of_picture(const std::vector<uint8_t>& fitted, const ImportOptions& options);

// Writes the picture under a name of its own in `pictures` (made when missing) and
// links it to the first free name the stem gives only when every byte is written.
ImportResult place_picture(const std::vector<uint8_t>& gif, const std::filesystem::path& pictures,
                           const std::string& stem);

}  // namespace import
