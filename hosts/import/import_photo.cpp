// import_photo.cpp: reads a photo file, checks its header, decodes it with SDL2_image,
// turns it as its EXIF data asks, and hands it to the steps every host shares.
#include "hosts/import/import_photo.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

#include "hosts/import/indexed/indexed_picture.h"
#include "hosts/import/photo_decoding.h"
#include "hosts/import/picture_names.h"

namespace import {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

ImportResult failure(std::string reason) { return {false, "", std::move(reason)}; }

// Returns the reason for a failure, or an empty string once bytes holds the whole file. The size
// is checked before the buffer is allocated, so an oversized file costs no memory.
std::string read_file(const fs::path& path, Bytes& bytes) {
    std::error_code error;
    if (fs::is_directory(path, error)) return "it is a directory";
    const auto size = fs::file_size(path, error);
    if (error) return error.message();
    // The shift rounds down to whole megabytes: 300,000,000 bytes are shown as 286 MB.
    if (size > largest_photo_bytes) return "the file is too large (" + std::to_string(size >> 20) + " MB; at most 256 MB)";
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::strerror(errno);
    bytes.resize(size_t(size));
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // Catches a file that became shorter after its size was taken, or a read that failed midway.
    if (in.gcount() != std::streamsize(bytes.size())) return "it could not be read to its end";
    return "";
}

std::string save_png(const fs::path& path, const Bytes& rgba) {
    // The surface borrows the pixels without copying them, so rgba has to outlive it, and freeing
    // the surface leaves them alone. The const_cast is needed because SDL takes a non-const
    // pointer. The pitch is four bytes per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), pictures::width,
                                                              pictures::height, 32, pictures::width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return SDL_GetError();
    const int status = IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    return status == 0 ? "" : IMG_GetError();
}

}  // namespace

// Each step returns its own failure at once, and place_picture comes last, so a photo that fails
// earlier never reaches the pictures directory.
ImportResult import_photo(const fs::path& photo, const fs::path& pictures, const ImportOptions& options) {
    Bytes bytes;
    if (std::string why = read_file(photo, bytes); !why.empty()) return failure("cannot read it: " + why);
    const auto header = checked_header(bytes);
    if (auto* why = std::get_if<std::string>(&header)) return failure(*why);
    auto decoded = decode_photo(bytes, std::get<PhotoHeader>(header));
    if (auto* why = std::get_if<std::string>(&decoded)) return failure("cannot decode it: " + *why);
    // Turning has to come before fitting, because a quarter turn swaps the sides that decide the
    // crop. A 4000 x 3000 photo turned to 3000 x 4000 keeps its full width and the middle 2250
    // rows, starting at row 875.
    const Photo seen = oriented(std::move(std::get<Photo>(decoded)), std::get<PhotoHeader>(header).orientation);
    const Bytes rgba = fit_picture(seen, options.fit);
    if (!options.resized_png.empty())
        if (std::string why = save_png(options.resized_png, rgba); !why.empty())
            return failure("cannot save the resized picture " + options.resized_png.string() + ": " + why);
    const auto gif = gif_of_picture(rgba, options);
    if (!gif) return failure("the colours could not be chosen");
    return place_picture(*gif, pictures, picture_stem(photo));
}

}  // namespace import
