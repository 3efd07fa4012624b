// picture_program_test.cpp: the real program, headless, loads sample pictures of each
// format through the Jigsaw menu on every adapter letter and views them; the screenshot
// shows the file's colours as the adapter can show them.
#include <gtest/gtest.h>

#include "picture_files.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

struct Sample {
    const char* name;
    const char* adapters;  // letters on which the file's colours show unchanged
};

// The PPM of a PNG screenshot: width, height, RGB bytes.
struct Shot {
    int width = 0;
    int height = 0;
    picture_test::Bytes rgb;
};

Shot read_shot(const fs::path& png, const picture_test::TempDir& dir) {
    Shot shot;
    const std::string ppm = dir.file("shot.ppm");
    if (!picture_test::runs("pngtopnm '" + png.string() + "' | ppmtoppm > '" + ppm + "'")) return shot;
    const auto bytes = picture_test::read_bytes(ppm);
    std::sscanf(reinterpret_cast<const char*>(bytes.data()), "P6 %d %d", &shot.width, &shot.height);
    const size_t size = size_t(shot.width) * size_t(shot.height) * 3;
    if (bytes.size() >= size) shot.rgb.assign(bytes.end() - ptrdiff_t(size), bytes.end());
    return shot;
}

TEST(PictureProgram, SamplesLoadAndShowOnEveryAdapterLetter) {
    const fs::path samples = fs::path(TANGLOO_EXECUTABLE).parent_path() / "game" / "PICTURES";
    if (!fs::exists(samples)) GTEST_SKIP() << "no sample pictures at " << samples << " (build game_files)";
    if (!picture_test::runs("command -v pngtopnm && command -v giftopnm && command -v ppmtoppm"))
        GTEST_SKIP() << "needs netpbm, not installed";
    const Sample files[] = {{"LAKE256.GIF", "V"}, {"TILES4.PCX", "CV"}, {"WAVES16.IFF", "ETV"}, {"FRACT2.GIF", "HV"}};
    picture_test::TempDir dir;
    for (const char* letter : {"H", "C", "E", "T", "V"}) {
        test_support::ProgramRun run(std::string("pictures_") + letter);
        std::string script = "key J\nkey J\nidle\n";
        for (const Sample& sample : files) {
            run.write_file(sample.name, picture_test::read_bytes(samples / sample.name));
            script += std::string("key L\nkey L\nidle\ntype ") + sample.name + "\nkey Enter\nidle\n";
            script += std::string("key V\nkey V\nidle\nshot ") + sample.name + ".png\nkey Space\nidle\n";
        }
        ASSERT_EQ(run.run(script, {letter}), 0) << run.errors();
        for (const Sample& sample : files) {
            const Shot shot = read_shot(run.root() / (std::string(sample.name) + ".png"), dir);
            const bool hercules = *letter == 'H';
            ASSERT_EQ(shot.width, hercules ? 720 : 320) << sample.name << " on " << letter;
            if (std::string(sample.adapters).find(*letter) == std::string::npos) continue;
            // The file's colours, decoded by netpbm.
            const std::string ext = fs::path(sample.name).extension().string();
            const std::string tool = ext == ".GIF" ? "giftopnm" : ext == ".PCX" ? "pcxtoppm" : "ilbmtoppm";
            const std::string reference = dir.file("reference.ppm");
            ASSERT_TRUE(picture_test::runs(tool + " '" + (samples / sample.name).string() + "' | ppmtoppm > '" + reference + "'"));
            const auto file = picture_test::read_bytes(reference);
            const uint8_t* want = file.data() + file.size() - 192000;
            // The same colour where the file has the same colour: one shown colour for
            // each file colour, and no two file colours on one shown colour.
            std::map<uint32_t, uint32_t> shown_for, file_for;
            int mismatched = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 320; ++x) {
                    const size_t at = hercules ? size_t(72 + y) * 720 + size_t(200 + x) : size_t(y) * 320 + size_t(x);
                    const uint8_t* s = shot.rgb.data() + 3 * at;
                    const uint8_t* f = want + 3 * (size_t(y) * 320 + size_t(x));
                    const uint32_t shown = uint32_t(s[0] << 16 | s[1] << 8 | s[2]);
                    const uint32_t original = uint32_t(f[0] << 16 | f[1] << 8 | f[2]);
                    const auto a = shown_for.emplace(original, shown).first;
                    const auto b = file_for.emplace(shown, original).first;
                    mismatched += a->second != shown || b->second != original;
                }
            EXPECT_LT(mismatched, 100) << sample.name << " on " << letter;  // the mouse pointer may cover a few
            EXPECT_GE(shown_for.size(), 2u) << sample.name << " on " << letter;
        }
    }
}

}  // namespace
