// gif_decode.cpp: decoding 320 x 200 256-colour GIFs with the program's reader and with
// giflib, on the same files in the same run; prints both medians and their ratio.
#include <gif_lib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "graphics/gif_reader.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// Sizes the buffer from the file system and fills it with one read, so all later decoding works
// from memory. Binary mode keeps the bytes unaltered; file_size throws if the path does not exist.
Bytes read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    Bytes bytes(size_t(std::filesystem::file_size(path)));
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

// Borrows the file's bytes and keeps the read position. Each decode builds its own, so reading
// starts again at byte 0.
struct MemoryInput {
    const Bytes* bytes;
    size_t at = 0;
};

// giflib's read callback. The request is cut to what is left: with 10 bytes remaining and 256
// asked for, it copies 10 and returns 10, then 0 at the end. Since the position cannot pass the
// size, the subtraction does not wrap.
int read_memory(GifFileType* gif, GifByteType* out, int length) {
    auto* input = static_cast<MemoryInput*>(gif->UserData);
    const size_t n = std::min(size_t(length), input->bytes->size() - input->at);
    std::memcpy(out, input->bytes->data() + input->at, n);
    input->at += n;
    return int(n);
}

// giflib at its quickest: one line at a time straight into the picture.
bool decode_with_giflib(const Bytes& file, std::vector<uint8_t>& pixels) {
    MemoryInput input{&file};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, read_memory, &error);
    if (gif == nullptr) return false;
    bool ok = false;
    GifRecordType record;
    // Walks the records up to the first image. A terminator or a read error before any image
    // leaves ok false.
    while (DGifGetRecordType(gif, &record) == GIF_OK) {
        if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) != GIF_OK) break;
            ok = true;
            // Row y starts at y * 320, so row 199 starts at 63,680 and its 320 pixels end at
            // 64,000, the size of the buffer main passes. The first line that fails ends the loop
            // with ok false.
            for (int y = 0; y < gif->Image.Height && ok; ++y)
                ok = DGifGetLine(gif, pixels.data() + size_t(y) * 320, gif->Image.Width) == GIF_OK;
            break;
        }
        // An extension is a chain of blocks ending in a null pointer; it has to be read through
        // before the next record can be found.
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* extension = nullptr;
            DGifGetExtension(gif, &code, &extension);
            while (extension != nullptr) DGifGetExtensionNext(gif, &extension);
        } else if (record == TERMINATE_RECORD_TYPE) {
            break;
        }
    }
    DGifCloseFile(gif, &error);
    return ok;
}

// Needs at least one run. With 301 sorted times it takes index 150, with 150 on either side, so a
// few interrupted runs hardly move the result.
template <typename Decode>
double median_microseconds(int runs, Decode decode) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        decode();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path directory = argc > 1 ? argv[1] : TANGLOO_PICTURES_DIR;
    std::vector<std::filesystem::path> files;
    if (std::filesystem::exists(directory))
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            if (entry.path().filename().string().ends_with("256.GIF")) files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the table's rows in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "gif_decode: no *256.GIF in %s (build the game_files target)\n", directory.string().c_str());
        return 1;
    }
    constexpr int runs = 301;
    auto picture = std::make_unique<graphics::Picture>();
    std::vector<uint8_t> giflib_pixels(64000);
    std::vector<double> ours_all, giflib_all;
    std::printf("%-14s %10s %10s %7s\n", "file", "ours us", "giflib us", "ratio");
    for (const auto& path : files) {
        const Bytes file = read_file(path);
        if (!decode_with_giflib(file, giflib_pixels)) {
            std::fprintf(stderr, "gif_decode: giflib cannot read %s\n", path.string().c_str());
            return 1;
        }
        // Both decoders must agree on all 64,000 pixels before either is timed, so a speed is
        // printed only for equal output.
        graphics::MemoryByteSource check(file);
        graphics::decode_gif(check, *picture, graphics::VideoAdapter::vga);
        if (!std::equal(giflib_pixels.begin(), giflib_pixels.end(), picture->pixels.begin())) {
            std::fprintf(stderr, "gif_decode: %s decodes differently\n", path.string().c_str());
            return 1;
        }
        const double ours = median_microseconds(runs, [&] {
            graphics::MemoryByteSource source(file);
            graphics::decode_gif(source, *picture, graphics::VideoAdapter::vga);
        });
        const double theirs = median_microseconds(runs, [&] { decode_with_giflib(file, giflib_pixels); });
        ours_all.push_back(ours);
        giflib_all.push_back(theirs);
        std::printf("%-14s %10.1f %10.1f %6.2fx\n", path.filename().string().c_str(), ours, theirs, theirs / ours);
    }
    // The final ratio divides the summed medians, so slower files weigh more: ours 100 and 300
    // against giflib 200 and 300 gives 500 / 400 = 1.25, not the 1.5 that averaging 2.0 and 1.0
    // would give.
    double ours_total = 0, giflib_total = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        ours_total += ours_all[i];
        giflib_total += giflib_all[i];
    }
    std::printf("all files: ours %.1f us, giflib %.1f us per picture (medians of %d runs); giflib / ours = %.2fx (goal >= 1.5x)\n",
                ours_total / double(files.size()), giflib_total / double(files.size()), runs, giflib_total / ours_total);
    return 0;
}
