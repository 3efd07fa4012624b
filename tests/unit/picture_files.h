// picture_files.h: reference pictures, the Debian encoders that turn them into files,
// and a temporary directory for them, for the picture reader tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "graphics/byte_source.h"
#include "graphics/pcx_reader.h"
#include "graphics/picture.h"

namespace picture_test {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A 320 x 200 picture of `colours` distinct colours, one index per pixel.
struct Reference {
    int colours = 0;
    std::vector<uint8_t> index;                         // 64000
    std::vector<std::array<uint8_t, 3>> colour_of;      // by index

    // The count must be from 1 to 256: the pattern below divides by it, and an index is one byte.
    // Red steps by 37, which is odd, so it does not repeat within 256 colours and all of them stay
    // distinct. The seed shifts red alone.
    explicit Reference(int colour_count, int seed = 0) : colours(colour_count), index(64000), colour_of(size_t(colour_count)) {
        for (int i = 0; i < colours; ++i)
            colour_of[size_t(i)] = {uint8_t(i * 37 + seed), uint8_t(i * 91 + 7), uint8_t(255 - i * 13)};
        // The pattern mixes short runs with changes from row to row. At x = 10, y = 4 it is 3 + 14
        // + 0 = 17, which is index 1 of 16 colours.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) index[size_t(y * 320 + x)] = uint8_t((x / 3 + (y / 2) * 7 + x * y / 97) % colours);
    }
    std::array<uint8_t, 3> rgb(size_t pixel) const { return colour_of[index[pixel]]; }

    // A binary PPM: a 15-byte text header, then red, green and blue for each pixel row by row,
    // 192015 bytes in all.
    Bytes ppm() const {
        const std::string head = "P6\n320 200\n255\n";
        Bytes out(head.begin(), head.end());
        for (size_t p = 0; p < index.size(); ++p)
            for (uint8_t c : rgb(p)) out.push_back(c);
        return out;
    }
};

// A file whose size cannot be read gives an empty result instead of an exception, so a caller
// cannot tell it from an empty file.
inline Bytes read_bytes(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return {};
    Bytes bytes(size_t(size), 0);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

// The stream closes on return, so a command started afterwards finds the data written out.
inline void write_bytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Whether a shell command runs successfully (quietly).
inline bool runs(const std::string& command) { return std::system(("( " + command + " ) >/dev/null 2>&1").c_str()) == 0; }

// Debian's Python with Pillow, if any.
inline std::string pillow_python() {
    // The system's own interpreter is tried before whatever the search path finds. An empty result
    // means that neither can import the module.
    for (const char* python : {"/usr/bin/python3", "python3"})
        if (runs(std::string(python) + " -c 'import PIL'")) return python;
    return {};
}

// The directory lives as long as the object and is deleted with all its contents, so paths from
// file() must not be used after that.
class TempDir {
public:
    TempDir() {
        std::random_device random;
        // Two random numbers in the name keep test programs that run at the same time apart.
        path_ = fs::temp_directory_path() / ("tangloo_pictures_" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

inline graphics::FileHeader header_of(const Bytes& file, std::array<uint8_t, 128>& storage) {
    // A file shorter than 128 bytes leaves FFh in the rest of its header, so no earlier contents
    // of storage show through.
    storage.fill(0xFF);
    std::copy_n(file.begin(), std::min<size_t>(file.size(), 128), storage.begin());
    return graphics::FileHeader(storage);
}

// Pixels whose palette colour differs from the reference colour.
inline int wrong_colours(const graphics::Picture& picture, const Reference& reference, const uint8_t* palette = nullptr) {
    if (palette == nullptr) palette = picture.palette.data();
    int wrong = 0;
    for (size_t p = 0; p < 64000; ++p) {
        // The palette holds three bytes per colour, so pixel value 5 uses bytes 15 to 17.
        const uint8_t* c = palette + 3 * size_t(picture.pixels[p]);
        const auto want = reference.rgb(p);
        // A pixel counts once however many of its components differ, and the match must be exact.
        wrong += c[0] != want[0] || c[1] != want[1] || c[2] != want[2];
    }
    return wrong;
}

}  // namespace picture_test
