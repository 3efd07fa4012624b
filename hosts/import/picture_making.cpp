// picture_making.cpp: checks a photo's header, lays decoded pixels on black, quantises
// and encodes the fitted picture, and writes it beside its final name first, linking
// it into place only when every byte is written (a link, unlike a rename, never
// replaces a file that is there).
#include "hosts/import/picture_making.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#include "hosts/import/indexed/gif_writer.h"
#include "hosts/import/indexed/quantise.h"
#include "hosts/import/picture_names.h"
#include "machine/platform/processes.h"
#include "machine/temporary_names.h"

namespace import {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

ImportResult failure(std::string reason) { return {false, "", std::move(reason)}; }

// The name a picture is written under before it has its own: one of the program's
// temporaries, which DOS never lists and a later start removes if this run is killed.
std::string temporary_name(uint32_t number) {
    return machine::temporary_names::make(machine::platform::own_process_id(), "import", number);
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
        // A file system without links (FAT; the browser's, which answers "too many
        // links") gets a rename to the name found free.
        const bool no_links = error == std::errc::operation_not_permitted || error == std::errc::not_supported ||
                              error == std::errc::function_not_supported || error == std::errc::too_many_links;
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

std::variant<PhotoHeader, std::string> checked_header(std::span<const uint8_t> bytes) {
    if (bytes.size() > largest_photo_bytes)
        return "the file is too large (" + std::to_string(bytes.size() >> 20) + " MB; at most 256 MB)";
    const auto header = read_photo_header(bytes);
    if (!header) return std::string("it is no PNG, JPEG, WebP, BMP, TIFF or GIF picture, or its header is damaged");
    // What a decoder makes may be the frame, or the frame laid on its canvas.
    for (const auto& [width, height] : {std::pair{header->width, header->height},
                                        std::pair{header->canvas_width, header->canvas_height}})
        if (static_cast<long long>(width) * height > largest_photo_pixels)
            return "it is too large (" + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels; at most 64 megapixels)";
    if (header->cut_short) return std::string("the file is cut short: it ends before its image does");
    return *header;
}

Photo photo_of_rgba(const uint8_t* rgba, int width, int height, size_t pitch) {
    Photo photo{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 3)};
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + size_t(y) * pitch;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + 4 * size_t(x);
            uint8_t* out = photo.rgb.data() + 3 * (size_t(y) * size_t(width) + size_t(x));
            if (p[3] == 255) {
                for (int c = 0; c < 3; ++c) out[c] = p[c];
            } else {
                for (int c = 0; c < 3; ++c) out[c] = uint8_t((p[c] * p[3] + 127) / 255);
            }
        }
    }
    return photo;
}

std::optional<Bytes> gif_of_picture(const Bytes& fitted, const ImportOptions& options) {
    pictures::QuantiseOptions quantise;
    quantise.colours = options.colours;
    quantise.dithering = options.dithering;
    quantise.refinement = options.colours >= 128 ? pictures::quick_refinement : pictures::careful_refinement;
    const auto indexed = pictures::quantise_rgba(fitted, quantise);
    if (!indexed) return std::nullopt;
    return pictures::encode_gif(*indexed);
}

ImportResult place_picture(const Bytes& gif, const fs::path& pictures, const std::string& stem) {
    std::error_code error;
    fs::create_directories(pictures, error);
    if (!fs::is_directory(pictures, error)) return failure("there is no directory " + pictures.string());
    // Written under a name of its own first: nothing half-written ever has a picture's name.
    const fs::path temporary = pictures / temporary_name(std::random_device{}());
    if (std::string why = write_whole(temporary, gif); !why.empty())
        return failure("cannot write into " + pictures.string() + ": " + why);
    std::string reason;
    const std::string name = link_into_place(temporary, pictures, stem, reason);
    fs::remove(temporary, error);
    if (name.empty()) return failure(reason);
    return {true, name, ""};
}

}  // namespace import
