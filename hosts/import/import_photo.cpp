// import_photo.cpp: reads, checks, decodes, orients, fits and quantises a photo, and
// writes the picture beside its final name first, linking it into place only when
// every byte is written (a link, unlike a rename, never replaces a file that is there).
#include "hosts/import/import_photo.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

#include "hosts/import/photo_decoding.h"
#include "hosts/import/photo_header.h"
#include "hosts/import/picture_names.h"
#include "tools/pictures/image.h"
#include "tools/pictures/quantise.h"

namespace import {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

ImportResult failure(std::string reason) { return {false, "", std::move(reason)}; }

std::string read_file(const fs::path& path, Bytes& bytes) {
    std::error_code error;
    if (fs::is_directory(path, error)) return "it is a directory";
    const auto size = fs::file_size(path, error);
    if (error) return error.message();
    if (size > largest_photo_bytes) return "the file is too large (" + std::to_string(size >> 20) + " MB; at most 256 MB)";
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::strerror(errno);
    bytes.resize(size_t(size));
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    if (in.gcount() != std::streamsize(bytes.size())) return "it could not be read to its end";
    return "";
}

// Writes the whole file, or says why not (and leaves nothing behind).
std::string write_whole(const fs::path& path, const Bytes& bytes) {
    std::FILE* file = std::fopen(path.string().c_str(), "wbx");
    if (!file) return std::strerror(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    const int write_error = errno;
    const bool closed = std::fclose(file) == 0;
    const int close_error = errno;
    if (written && closed) return "";
    std::error_code ignored;
    fs::remove(path, ignored);
    return std::strerror(written ? close_error : write_error);
}

std::string save_png(const fs::path& path, const Bytes& rgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), pictures::width,
                                                              pictures::height, 32, pictures::width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return SDL_GetError();
    const int status = IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    return status == 0 ? "" : IMG_GetError();
}

// Links the written file under the first free name; empty when none could be had.
// The caller removes `written` afterwards (whichever way it was put into place).
std::string link_into_place(const fs::path& written, const fs::path& pictures, const std::string& stem,
                            std::string& reason) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string name = candidate_name(stem, attempt);
        if (name_taken(pictures, name)) continue;
        std::error_code error;
        fs::create_hard_link(written, pictures / name, error);
        if (!error) return name;
        // A file system without links (FAT) gets a rename to the name found free.
        const bool no_links = error == std::errc::operation_not_permitted || error == std::errc::not_supported ||
                              error == std::errc::function_not_supported;
        if (no_links) {
            fs::rename(written, pictures / name, error);
            if (!error) return name;
        }
        if (error != std::errc::file_exists) {
            reason = "cannot put it into " + pictures.string() + ": " + error.message();
            return "";
        }
    }
    reason = "no free name for it in " + pictures.string();
    return "";
}

}  // namespace

ImportResult import_photo(const fs::path& photo, const fs::path& pictures, const ImportOptions& options) {
    Bytes bytes;
    if (std::string why = read_file(photo, bytes); !why.empty()) return failure("cannot read it: " + why);
    const auto header = read_photo_header(bytes);
    if (!header) return failure("it is no PNG, JPEG, WebP, BMP, TIFF or GIF picture, or its header is damaged");
    if (static_cast<long long>(header->width) * header->height > largest_photo_pixels)
        return failure("it is too large (" + std::to_string(header->width) + " x " + std::to_string(header->height) +
                       " pixels; at most 64 megapixels)");
    auto decoded = decode_photo(bytes);
    if (auto* why = std::get_if<std::string>(&decoded)) return failure("cannot decode it: " + *why);
    const Photo seen = oriented(std::get<Photo>(decoded), header->orientation);
    const Bytes rgba = fit_picture(seen, options.fit);
    if (!options.resized_png.empty())
        if (std::string why = save_png(options.resized_png, rgba); !why.empty())
            return failure("cannot save the resized picture " + options.resized_png.string() + ": " + why);
    pictures::QuantiseOptions quantise;
    quantise.colours = options.colours;
    quantise.dithering = options.dithering;
    const auto indexed = pictures::quantise_rgba(rgba, quantise);
    if (!indexed) return failure("the colours could not be chosen");
    const Bytes gif = pictures::encode_gif(*indexed);

    std::error_code error;
    fs::create_directories(pictures, error);
    if (!fs::is_directory(pictures, error)) return failure("there is no directory " + pictures.string());
    // Written under a name of its own first: nothing half-written ever has a picture's name.
    const fs::path temporary = pictures / (".import-" + std::to_string(std::random_device{}()) + ".tmp");
    if (std::string why = write_whole(temporary, gif); !why.empty())
        return failure("cannot write into " + pictures.string() + ": " + why);
    std::string reason;
    const std::string name = link_into_place(temporary, pictures, picture_stem(photo), reason);
    fs::remove(temporary, error);
    if (name.empty()) return failure(reason);
    return {true, name, ""};
}

}  // namespace import
