// frame_keeper_test.cpp: the kept frame always equals a fresh rendering, and the rows
// it reports as painted cover every pixel that changed, in every mode.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "machine/display/frame.h"
#include "machine/display/frame_keeper.h"

namespace {

using machine::Frame;
using machine::FrameKeeper;
using machine::RowRange;
using machine::VideoState;

// One parameter row: the two bytes are stored straight into the video state, and the name becomes
// the suffix of the generated test, so it must be unique and hold only letters, digits or
// underscores.
struct ModeCase {
    const char* name;
    uint8_t bios_mode;
    uint8_t hercules_mode;
};

// Rows whose pixels differ between two frames of the same size.
std::vector<int> changed_rows(const Frame& before, const Frame& after) {
    // Only the height of the later frame bounds the loop, so both frames must have the same size.
    std::vector<int> rows;
    for (int y = 0; y < after.height; ++y)
        if (!std::equal(&before.pixels[size_t(y * before.width)], &before.pixels[size_t((y + 1) * before.width)],
                        &after.pixels[size_t(y * after.width)]))
            rows.push_back(y);
    return rows;
}

// Ranges are half open: {5, 7} covers rows 5 and 6 but not 7.
bool covered(int row, const std::vector<RowRange>& ranges) {
    for (const RowRange& r : ranges)
        if (row >= r.first && row < r.end) return true;
    return false;
}

class FrameKeeperModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(FrameKeeperModes, FollowsScatteredWritesCursorAndPaletteExactly) {
    auto video = std::make_unique<VideoState>();
    video->bios_mode = GetParam().bios_mode;
    video->hercules.mode_control = GetParam().hercules_mode;
    // The fixed seed gives the same writes in every run, so a failing step number can be
    // reproduced.
    std::mt19937 random(7);
    FrameKeeper keeper;
    // The first update sets the baseline; its painted rows are dropped because there is no earlier
    // frame to compare them with.
    keeper.update(*video);
    Frame before = keeper.frame();
    ASSERT_EQ(keeper.frame(), machine::render_display(*video));

    for (int step = 0; step < 60; ++step) {
        // Every fifth step writes nothing, the others make one to four rounds of three writes
        // each.
        const int writes = step % 5 == 0 ? 0 : int(random() % 4) + 1;
        for (int w = 0; w < writes; ++w) {
            video->memory[random() % video->memory.size()] = uint8_t(random());
            video->memory[0x18000 + random() % 4000] = uint8_t(random());  // text page at B800h
            video->planes[random() % 4][random() % 8000] = uint8_t(random());
        }
        // Steps 3, 10, 17 and so on. Row 25 can come up, one below a 25-row screen, and the start
        // line may lie after the end line. Bit 0x20, which hides the cursor, is set only at steps
        // 3, 17, 31, 45 and 59.
        if (step % 7 == 3) {  // the text cursor moves, changes shape, hides
            video->cursor_row = uint8_t(random() % 26);
            video->cursor_column = uint8_t(random() % 80);
            video->cursor_start = uint8_t(random() % 8 | (step % 14 == 3 ? 0x20 : 0));
            video->cursor_end = uint8_t(random() % 8);
        }
        // Step 40 has no memory writes (40 % 5 is 0) and no cursor change (40 % 7 is 5), so the
        // palette byte is the only thing that can alter the picture.
        if (step == 40) video->dac[30] = 0x3F;
        const std::vector<RowRange> painted = keeper.update(*video);
        const Frame fresh = machine::render_display(*video);
        ASSERT_EQ(keeper.frame(), fresh) << "step " << step;
        // Painting more rows than changed is accepted here; missing one is not.
        for (int row : changed_rows(before, fresh)) ASSERT_TRUE(covered(row, painted)) << "step " << step << " row " << row;
        // With no input changed, such as at steps 5, 15 and 20, nothing may be repainted.
        if (writes == 0 && step % 7 != 3 && step != 40) {
            EXPECT_TRUE(painted.empty()) << "step " << step;
        }
        before = fresh;
    }
}

// The last two cases differ only in bit 0x08 of the Hercules mode control, which enables the video
// signal, so blanked graphics are compared too.
INSTANTIATE_TEST_SUITE_P(AllModes, FrameKeeperModes,
                         ::testing::Values(ModeCase{"text", 3, 0}, ModeCase{"text40", 1, 0}, ModeCase{"mono", 7, 0x08},
                                           ModeCase{"cga", 4, 0}, ModeCase{"cgamono", 6, 0}, ModeCase{"tandy", 9, 0},
                                           ModeCase{"ega", 0x0D, 0}, ModeCase{"vga", 0x13, 0},
                                           ModeCase{"hercules", 7, 0x0A}, ModeCase{"herculesoff", 7, 0x02}),
                         [](const auto& mode) { return std::string(mode.param.name); });

TEST(FrameKeeper, AModeChangePaintsEverythingAtTheNewSize) {
    auto video = std::make_unique<VideoState>();
    FrameKeeper keeper;
    keeper.update(*video);
    video->bios_mode = 0x13;
    EXPECT_EQ(keeper.update(*video), (std::vector<RowRange>{{0, 200}}));
    EXPECT_EQ(keeper.frame().width, 320);
    video->memory[320 * 5 + 7] = 1;
    video->memory[320 * 6] = 2;
    video->memory[320 * 9] = 3;
    // Bytes in rows 5 and 6 join into one range ending at 7, while row 9 stays separate because
    // rows 7 and 8 did not change.
    EXPECT_EQ(keeper.update(*video), (std::vector<RowRange>{{5, 7}, {9, 10}}));
    // An update uses up the differences it reports, so a second one without writes returns no
    // ranges.
    EXPECT_TRUE(keeper.update(*video).empty());
}

}  // namespace
