// make_pictures.cpp: draws the sample pictures and writes them into a directory as
// GIF, PCX and IFF files of 4, 16 and 256 colours, and GIFs of other depths.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "hosts/import/indexed/gif_writer.h"
#include "tools/pictures/sample_pictures.h"

namespace {

// Each scene is drawn once, reduced to eight palette sizes, and every reduced picture is encoded
// in memory and handed to this function as finished bytes. A file that cannot be opened gives
// false, and main then stops with exit code 1, leaving the files already written in place.
bool write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures DIRECTORY\n");
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    int written = 0;
    for (const auto& scene : pictures::scenes()) {
        const pictures::RgbImage drawn = scene.draw();
        for (int colours : {2, 4, 8, 16, 32, 64, 128, 256}) {
            const pictures::Indexed image = pictures::quantise(drawn, colours);
            // A five-letter name plus "256" makes eight characters, which still fits a DOS file
            // name.
            const std::string stem = scene.name + std::to_string(colours);
            bool ok = write(directory / (stem + ".GIF"), pictures::encode_gif(image));
            // The PCX encoder stores any count other than 16 or 256 as two bits a pixel, so with 8
            // colours index 5 would become 1.
            if (colours == 4 || colours == 16 || colours == 256) {
                ok = ok && write(directory / (stem + ".PCX"), pictures::encode_pcx(image));
                ok = ok && write(directory / (stem + ".IFF"), pictures::encode_ilbm(image));
            }
            if (!ok) {
                std::fprintf(stderr, "make_pictures: cannot write %s\n", stem.c_str());
                return 1;
            }
            // Must follow the same condition as above: five sizes count 1 and three count 3, so 14
            // files a scene.
            written += colours == 4 || colours == 16 || colours == 256 ? 3 : 1;
        }
    }
    std::printf("make_pictures: %d pictures in %s\n", written, directory.string().c_str());
    return 0;
}
