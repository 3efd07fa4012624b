// web_import.cpp: the page's photo import. The page hands over a photo's bytes for
// the header check and then the pixels the browser decoded (turned as its EXIF data
// asks); the picture is made as tangloo-import makes it and placed into /PICTURES of
// this module's own file system, where the page's import worker mirrors the names the
// game directory's PICTURES already holds and takes the new picture from.
#include <emscripten/emscripten.h>

#include <new>
#include <string>
#include <variant>

#include "hosts/import/picture_making.h"
#include "hosts/import/picture_names.h"

namespace {

std::string answer;  // the last call's name or reason, read by the page

const char* said(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

extern "C" {

// The largest photo file the import takes, in bytes.
EMSCRIPTEN_KEEPALIVE double web_import_largest_bytes() { return double(import::largest_photo_bytes); }

// Empty when the photo may be decoded; else why it is refused.
EMSCRIPTEN_KEEPALIVE const char* web_import_check(const uint8_t* bytes, size_t size) {
    const auto header = import::checked_header({bytes, size});
    if (const auto* why = std::get_if<std::string>(&header)) return said(*why);
    return said("");
}

// Makes the picture of `width` x `height` decoded RGBA pixels (not premultiplied) of the
// photo file `photo_name` and places it into `pictures`: "+NAME" when it was placed,
// "-REASON" when not.
EMSCRIPTEN_KEEPALIVE const char* web_import_pixels(const uint8_t* rgba, int width, int height,
                                                   const char* photo_name, const char* pictures) {
    // The browser's decoder may have made more than the header checked said.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > import::largest_photo_pixels)
        return said("-its image is larger than its header says");
    try {
        const import::ImportOptions options;
        const import::Photo seen = import::photo_of_rgba(rgba, width, height, size_t(width) * 4);
        const auto gif = import::gif_of_picture(import::fit_picture(seen, options.fit), options);
        if (!gif) return said("-the colours could not be chosen");
        const import::ImportResult result = import::place_picture(*gif, pictures, import::picture_stem(photo_name));
        return said(result.ok ? "+" + result.name : "-" + result.reason);
    } catch (const std::bad_alloc&) {
        return said("-there is not enough memory for it in this browser");
    }
}

}  // extern "C"
