// graphics_window_test.cpp: the sample pictures as the window host shows them: each
// loaded, converted and shown on an adapter, then rendered from the emulated display,
// against the colours netpbm decodes from the same file.
#include <gtest/gtest.h>

#include <map>

#include "games/jigsaw/picture_loading.h"
#include "machine/display/frame.h"
#include "machine/display/palette.h"
#include "picture_files.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using graphics::VideoAdapter;

// Reads three bytes from c, red first: AA 00 AA becomes 0xAA00AA.
uint32_t rgb(const uint8_t* c) { return uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2]; }

// What a pixel of the file's own colour must look like on the adapter; the fixed
// palettes are the depths whose samples are drawn in the adapter's own colours.
uint32_t expected_colour(VideoAdapter adapter, uint32_t file_colour) {
    switch (adapter) {
        case VideoAdapter::vga: {
            // The DAC holds six bits per component, so the two low bits of the file's value are
            // lost before it is widened again: 0xAB becomes 0x2A.
            auto six = [&](int shift) { return machine::dac_to_8bit(uint8_t(((file_colour >> shift) & 0xFF) >> 2)); };
            return six(16) << 16 | six(8) << 8 | six(0);
        }
        case VideoAdapter::cga: {
            // The samples use the normal cyan and magenta, while the screen shows the bright ones.
            // The map is static because this function runs once per pixel.
            static const std::map<uint32_t, uint32_t> shown = {
                {0x000000, 0x000000}, {0x00AAAA, 0x55FFFF}, {0xAA00AA, 0xFF55FF}, {0xFFFFFF, 0xFFFFFF}};
            const auto found = shown.find(file_colour);
            // Real colours here fit in 24 bits, so this value cannot match one and an unexpected
            // file colour counts as wrong.
            return found == shown.end() ? 0xDEADBEEF : found->second;
        }
        case VideoAdapter::hercules: return file_colour == 0 ? 0 : machine::mono_normal;
        case VideoAdapter::ega:
        case VideoAdapter::tandy: return file_colour;  // the sixteen standard colours
    }
    return 0;
}

TEST(GraphicsWindow, SamplesShowInTheirColoursOnEveryAdapter) {
    const fs::path directory = fs::path(TANGLOO_EXECUTABLE).parent_path() / "game" / "PICTURES";
    if (!fs::exists(directory)) GTEST_SKIP() << "no sample pictures at " << directory << " (build game_files)";
    if (!picture_test::runs("command -v giftopnm && command -v pcxtoppm && command -v ilbmtoppm && command -v ppmtoppm"))
        GTEST_SKIP() << "needs netpbm, not installed";
    // The depths each adapter shows without losing a colour.
    const std::map<VideoAdapter, std::vector<std::string>> depths = {
        {VideoAdapter::hercules, {"2"}}, {VideoAdapter::cga, {"4"}},       {VideoAdapter::ega, {"16"}},
        {VideoAdapter::tandy, {"16"}},   {VideoAdapter::vga, {"4", "16", "256", "32", "128"}},
    };
    picture_test::TempDir dir;
    machine::MachineConfig config;
    // Drive index 2 is C:, which is why the pictures are loaded as "C:\" plus their name.
    config.drives[2] = directory;
    test_support::TestMachine pc(config);
    int shown = 0;
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        const std::string stem = entry.path().stem().string();
        const std::string ext = entry.path().extension().string();
        const std::string tool = ext == ".GIF" ? "giftopnm" : ext == ".PCX" ? "pcxtoppm" : "ilbmtoppm";
        const std::string decoded = dir.file("d.ppm");
        ASSERT_TRUE(picture_test::runs(tool + " '" + entry.path().string() + "' | ppmtoppm > '" + decoded + "'")) << name;
        const auto ppm = picture_test::read_bytes(decoded);
        ASSERT_GE(ppm.size(), 192000u);
        // The pixels are the last 320 * 200 * 3 = 192000 bytes, so the header is skipped whatever
        // its length: a file of 192015 bytes starts its pixels at 15.
        const uint8_t* file_pixels = ppm.data() + ppm.size() - 192000;
        for (const auto& [adapter, wanted] : depths) {
            // The depth runs from the first digit to the end of the name, so a stem ending in 16
            // gives "16". Every sample's name needs a digit, because substr throws when none is
            // found.
            const std::string depth = stem.substr(stem.find_first_of("0123456789"));
            if (std::find(wanted.begin(), wanted.end(), depth) == wanted.end()) continue;
            // The calls below take no adapter argument, so the selection has to come before them.
            graphics::select_adapter(adapter);
            uint16_t difficulty = 0;
            graphics::PieceMapWords map{};
            ASSERT_EQ(graphics::load_picture_path(("C:\\" + name).c_str(), difficulty, map), graphics::load_ok) << name;
            graphics::enter_graphics();
            graphics::show_picture(1);
            const machine::Frame frame = machine::render_display(pc.pc().video().state());
            const bool hercules = adapter == VideoAdapter::hercules;
            ASSERT_EQ(frame.width, hercules ? 720 : 320);
            int wrong = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 320; ++x) {
                    // On Hercules, picture pixel (0, 0) is at 72 * 720 + 200 = 52040 in the frame;
                    // on the others the frame is the picture itself.
                    const size_t at = hercules ? size_t(72 + y) * 720 + size_t(200 + x) : size_t(y) * 320 + size_t(x);
                    wrong += frame.pixels[at] != expected_colour(adapter, rgb(file_pixels + 3 * (size_t(y) * 320 + size_t(x))));
                }
            EXPECT_EQ(wrong, 0) << name << " on adapter " << int(adapter);
            ++shown;
        }
    }
    // Guards against passing with few or no pictures compared. A picture counts once per adapter
    // that shows its depth, so a 16-colour one counts three times: EGA, Tandy and VGA.
    EXPECT_GT(shown, 50);
}

}  // namespace
