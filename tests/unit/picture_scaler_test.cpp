// picture_scaler_test.cpp: where the picture goes in the window, whole-number scales
// copy pixels exactly, 4:3 mixes only the rows that straddle a seam, and painting a
// changed area gives what painting everything gives.
#include <gtest/gtest.h>

#include <random>

#include "hosts/window/picture_scaler.h"

namespace {

using window::PictureScaler;
using window::PixelShape;
using window::Rect;

// Checks where an emulated frame is placed in a window and how it is scaled into the window's
// pixels. The placing rule is tested by itself; the other tests configure a PictureScaler with a
// source size and a picture rectangle, then call paint with the changed source area, a buffer the
// caller owns and that buffer's row length in pixels. The sources are random 24-bit pixels from a
// fixed seed, so neighbouring rows differ, a wrong row or column shows up, and a failure repeats.
machine::Frame noise(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    machine::Frame frame{w, h, std::vector<uint32_t>(size_t(w) * size_t(h))};
    for (uint32_t& p : frame.pixels) p = random() & 0xFFFFFF;
    return frame;
}

TEST(PictureRect, FourByThreeAndSquarePixelsAtWholeMultiples) {
    struct Case {
        PixelShape shape;
        int scale, out_w, out_h, source_w, source_h;
        Rect expected;
    };
    // Scale 0 takes the largest picture that fits and centres it: a 1000x1000 window gives 1000 *
    // 3/4 = 750 rows and a margin of (1000 - 750) / 2 = 125. Square pixels keep to whole multiples
    // while one fits, so 720x348 in 1280x960 stays at 1 rather than 1.78.
    const Case cases[] = {
        {PixelShape::four_by_three, 0, 1280, 960, 640, 400, {0, 0, 1280, 960}},
        {PixelShape::four_by_three, 0, 1400, 960, 320, 200, {60, 0, 1280, 960}},
        {PixelShape::four_by_three, 0, 1000, 1000, 640, 400, {0, 125, 1000, 750}},
        {PixelShape::four_by_three, 1, 1400, 1000, 640, 400, {380, 260, 640, 480}},
        {PixelShape::four_by_three, 3, 1400, 1000, 640, 400, {60, 20, 1280, 960}},  // 3 does not fit
        {PixelShape::square, 0, 1280, 960, 640, 400, {0, 80, 1280, 800}},
        {PixelShape::square, 0, 1280, 960, 320, 200, {0, 80, 1280, 800}},
        {PixelShape::square, 0, 1280, 960, 720, 348, {280, 306, 720, 348}},
        {PixelShape::square, 2, 1920, 1200, 320, 200, {640, 400, 640, 400}},
        {PixelShape::square, 0, 320, 240, 640, 400, {0, 20, 320, 200}},  // smaller than the frame: fitted
    };
    for (const Case& c : cases)
        EXPECT_EQ(window::picture_rect(c.shape, c.scale, c.out_w, c.out_h, c.source_w, c.source_h), c.expected)
            << c.out_w << "x" << c.out_h << " from " << c.source_w << "x" << c.source_h << " scale " << c.scale;
}

TEST(PictureScaler, WholeMultiplesCopyEachPixelExactly) {
    const machine::Frame source = noise(320, 200, 1);
    PictureScaler scaler;
    scaler.configure(320, 200, {4, 2, 960, 600});
    std::vector<uint32_t> out(size_t(970 * 604), 0xDEAD);
    EXPECT_EQ(scaler.paint(source, {0, 0, 320, 200}, out.data(), 970, {}), (Rect{4, 2, 960, 600}));
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 960; ++x)
            ASSERT_EQ(out[size_t(y + 2) * 970 + size_t(x + 4)], source.pixels[size_t(y / 3) * 320 + size_t(x / 3)]);
    EXPECT_EQ(out[0], 0xDEADu);  // nothing outside the picture
}

TEST(PictureScaler, FourByThreeMixesOnlyTheRowsOnASeam) {
    const machine::Frame source = noise(640, 400, 2);
    PictureScaler scaler;
    scaler.configure(640, 400, {0, 0, 1280, 960});  // 2 across, 2.4 down
    std::vector<uint32_t> out(size_t(1280 * 960));
    scaler.paint(source, {0, 0, 640, 400}, out.data(), 1280, {});
    int mixed_rows = 0;
    for (int y = 0; y < 960; ++y) {
        const int row = y * 400 / 960;
        // The row is compared with itself only to get a reference to each element, from whose
        // address the column x is worked out; the second argument is ignored.
        const bool pure = std::equal(&out[size_t(y) * 1280], &out[size_t(y) * 1280] + 1280, &out[size_t(y) * 1280],
                                     [&](const uint32_t& p, const uint32_t&) {
                                         const size_t x = size_t(&p - &out[size_t(y) * 1280]);
                                         return p == source.pixels[size_t(row) * 640 + x / 2];
                                     });
        if (pure) continue;
        ++mixed_rows;
        // A seam row lies between its two source rows, channel by channel.
        for (int x = 0; x < 1280; ++x) {
            const uint32_t p = out[size_t(y) * 1280 + size_t(x)];
            const uint32_t a = source.pixels[size_t(row) * 640 + size_t(x / 2)];
            // row + 1 stays inside the source because the last output row is pure: 959 * 400 / 960
            // = 399.58, and it ends at 400 without crossing a seam.
            const uint32_t b = source.pixels[size_t(row + 1) * 640 + size_t(x / 2)];
            for (int shift : {0, 8, 16}) {
                const uint32_t c = p >> shift & 0xFF, ca = a >> shift & 0xFF, cb = b >> shift & 0xFF;
                ASSERT_GE(c, std::min(ca, cb));
                ASSERT_LE(c, std::max(ca, cb));
            }
        }
    }
    // Seams fall at output heights 2.4, 4.8, 7.2, 9.6 and 12; the last is a row edge, so 960 / 12
    // = 80 groups give 4 mixed rows each.
    EXPECT_EQ(mixed_rows, 320);  // 12 output rows for 5 source rows: 4 of the 5 seams fall inside a row
}

TEST(PictureScaler, PaintingAChangedAreaMatchesPaintingEverything) {
    for (const Rect picture : {Rect{0, 0, 1280, 960}, Rect{3, 5, 1000, 750}, Rect{0, 0, 300, 200}}) {
        machine::Frame source = noise(640, 400, 3);
        PictureScaler scaler;
        scaler.configure(640, 400, picture);
        std::vector<uint32_t> partial(size_t(1290 * 970)), whole(partial.size());
        scaler.paint(source, {0, 0, 640, 400}, partial.data(), 1290, {0, 8, 16});
        // At 2.4 rows down this area runs from 88.8 to 127.2, so its edge rows also mix in
        // unchanged source rows and must be repainted too.
        const Rect changed{100, 37, 9, 16};
        for (int y = changed.y; y < changed.y + changed.h; ++y)
            for (int x = changed.x; x < changed.x + changed.w; ++x) source.pixels[size_t(y) * 640 + size_t(x)] ^= 0x808080;
        const Rect painted = scaler.paint(source, changed, partial.data(), 1290, {0, 8, 16});
        // Equal buffers alone would also pass if paint redrew the whole picture, so the returned
        // area must stay under a twentieth of it.
        EXPECT_LT(painted.w * painted.h, picture.w * picture.h / 20);
        scaler.paint(source, {0, 0, 640, 400}, whole.data(), 1290, {0, 8, 16});
        EXPECT_TRUE(partial == whole) << picture.w << "x" << picture.h;
    }
}

}  // namespace
