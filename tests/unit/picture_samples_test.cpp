// picture_samples_test.cpp: every sample picture of the game directory loads on all
// five adapters, and on VGA shows the colours netpbm decodes from the same file.
#include <gtest/gtest.h>

#include "games/jigsaw/picture_loading.h"
#include "picture_files.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using graphics::VideoAdapter;

fs::path samples_directory() { return fs::path(TANGLOO_EXECUTABLE).parent_path() / "game" / "PICTURES"; }

// The file decoded by netpbm into P6 bytes, or empty.
picture_test::Bytes netpbm_decoded(const fs::path& file, const picture_test::TempDir& dir) {
    const std::string ext = file.extension().string();
    const std::string tool = ext == ".GIF" ? "giftopnm" : ext == ".PCX" ? "pcxtoppm" : "ilbmtoppm";
    const std::string out = dir.file("decoded.ppm");
    // ppmtoppm also turns the bitmap giftopnm writes for two colours into colour.
    if (!picture_test::runs(tool + " '" + file.string() + "' | ppmtoppm > '" + out + "'")) return {};
    const auto bytes = picture_test::read_bytes(out);
    return bytes.size() >= 192000 ? picture_test::Bytes(bytes.end() - 192000, bytes.end()) : picture_test::Bytes{};
}

TEST(PictureSamples, EverySampleLoadsOnEveryAdapter) {
    const fs::path directory = samples_directory();
    if (!fs::exists(directory)) GTEST_SKIP() << "no sample pictures at " << directory << " (build game_files)";
    const bool netpbm = picture_test::runs("command -v giftopnm && command -v pcxtoppm && command -v ilbmtoppm && command -v ppmtoppm");
    picture_test::TempDir dir;
    machine::MachineConfig config;
    config.drives[2] = directory;
    test_support::TestMachine pc(config);
    int samples = 0;
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        const std::string dos_name = "C:\\" + name;
        ++samples;
        for (int adapter = 0; adapter < 5; ++adapter) {
            graphics::select_adapter(static_cast<graphics::VideoAdapter>(adapter));
            uint16_t difficulty = 0;
            graphics::PieceMapWords map{};
            ASSERT_EQ(graphics::load_picture_path(dos_name.c_str(), difficulty, map), graphics::load_ok)
                << name << " on adapter " << adapter;
        }
        if (!netpbm) continue;
        const auto reference = netpbm_decoded(entry.path(), dir);
        ASSERT_FALSE(reference.empty()) << name;
        const auto& picture = graphics::picture();  // as loaded on VGA
        int wrong = 0;
        for (size_t p = 0; p < 64000; ++p) {
            const uint8_t* dac = picture.palette.data() + 3 * size_t(picture.pixels[p]);
            // Four-colour samples are drawn in the CGA colours, which the PCX and IFF
            // readers show whatever the file says, so they compare like the others.
            for (size_t c = 0; c < 3; ++c) wrong += dac[c] != reference[3 * p + c] >> 2;
        }
        EXPECT_EQ(wrong, 0) << name;
    }
    EXPECT_GE(samples, 45);
}

}  // namespace
