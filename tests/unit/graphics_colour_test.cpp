// graphics_colour_test.cpp: colour matching for each adapter and packing into the
// adapter formats.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "graphics/picture.h"
#include "graphics/video_adapter.h"

namespace {

using graphics::Picture;
using graphics::VideoAdapter;

// The adapter colour a single palette entry is matched to.
int match(VideoAdapter adapter, uint8_t red, uint8_t green, uint8_t blue) {
    // Entry 1 of a two-colour palette gets the colour (bytes 3 to 5) and every pixel refers to it,
    // so after the reduction any pixel holds the match. Entry 0 is left as constructed.
    auto picture = std::make_unique<Picture>();
    picture->colour_count = 2;
    picture->palette[3] = red;
    picture->palette[4] = green;
    picture->palette[5] = blue;
    picture->pixels.fill(1);
    graphics::reduce_colours(*picture, adapter);
    return picture->pixels[0];
}

TEST(GraphicsColour, MatchesOfSinglePaletteEntries) {
    struct Case {
        VideoAdapter adapter;
        uint8_t r, g, b;
        int expected;
    };
    // The Hercules rows are lit when at least two components reach 128: 128,128,0 gives 1 but
    // 127,255,127 gives 0. The other rows fit a distance that sums the absolute component
    // differences. For 30h grey, black is 3 * 48 = 144 away and dark grey (55h) 3 * 37 = 111, so 8
    // wins; for 20h grey it is 96 against 159, so 0 wins.
    const Case cases[] = {
        {VideoAdapter::hercules, 200, 200, 0, 1},
        {VideoAdapter::hercules, 200, 0, 0, 0},
        {VideoAdapter::hercules, 128, 128, 0, 1},
        {VideoAdapter::hercules, 127, 255, 127, 0},
        {VideoAdapter::cga, 0x00, 0xAA, 0xAA, 1},
        {VideoAdapter::cga, 0xFF, 0xFF, 0xFF, 3},
        {VideoAdapter::cga, 0xAA, 0x00, 0xAA, 2},
        // Halfway between black (0) and cyan (1) at distance 170: the lower index wins.
        {VideoAdapter::cga, 0x00, 0x55, 0x55, 0},
        // Halfway between cyan and magenta.
        {VideoAdapter::cga, 0x55, 0x55, 0xAA, 1},
        {VideoAdapter::ega, 0xAA, 0x55, 0x00, 6},
        {VideoAdapter::tandy, 0x00, 0x00, 0xAA, 1},  // FFh blue is the nearer blue
        {VideoAdapter::ega, 0x30, 0x30, 0x30, 8},  // nearer dark grey than black
        {VideoAdapter::ega, 0x20, 0x20, 0x20, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(match(c.adapter, c.r, c.g, c.b), c.expected)
            << int(c.adapter) << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

TEST(GraphicsColour, SixteenColoursMapToThemselvesOnEgaAndTandy) {
    for (VideoAdapter adapter : {VideoAdapter::ega, VideoAdapter::tandy}) {
        auto picture = std::make_unique<Picture>();
        picture->colour_count = 16;
        std::copy(graphics::sixteen_colour_palette.begin(), graphics::sixteen_colour_palette.end(),
                  picture->palette.begin());
        // Each pixel starts as a palette index, and since the palette is the adapter's own,
        // reduction must leave every index as it is.
        for (size_t i = 0; i < picture->pixels.size(); ++i) picture->pixels[i] = uint8_t(i % 16);
        graphics::reduce_colours(*picture, adapter);
        // The first 64 pixels include each colour four times, and they still take one byte each
        // because reduction does not pack.
        for (size_t i = 0; i < 64; ++i) EXPECT_EQ(picture->pixels[i], i % 16);
    }
}

TEST(GraphicsColour, VgaNeitherReducesNorPacks) {
    auto picture = std::make_unique<Picture>();
    picture->colour_count = 256;
    // The product wraps at 256, and as 7 is odd all 256 byte values occur, so any masking or
    // packing would show.
    for (size_t i = 0; i < picture->pixels.size(); ++i) picture->pixels[i] = uint8_t(i * 7);
    const auto before = picture->pixels;
    graphics::reduce_colours(*picture, VideoAdapter::vga);
    graphics::pack_for_adapter(*picture, VideoAdapter::vga);
    EXPECT_EQ(picture->pixels, before);
}

TEST(GraphicsColour, HerculesPackingOfOneLitPixel) {
    auto picture = std::make_unique<Picture>();
    picture->pixels[0] = 1;
    picture->pixels[320 * 199 + 319] = 0;
    graphics::pack_for_adapter(*picture, VideoAdapter::hercules);
    // The leftmost pixel is the highest bit of its byte.
    EXPECT_EQ(picture->pixels[0], 0x80);
    // One bit per pixel makes 320 * 200 / 8 = 8000 packed bytes; what lies behind them is not
    // checked.
    for (size_t i = 1; i < 8000; ++i) ASSERT_EQ(picture->pixels[i], 0) << i;
}

TEST(GraphicsColour, PackedRowsByAdapter) {
    // The first eight pixels of row 1 are colours 0..7, the last pixel of row 199 is 9.
    struct Case {
        VideoAdapter adapter;
        size_t offset;  // into the packed buffer
        std::vector<uint8_t> bytes;
    };
    // A packed row takes 40 bytes on Hercules, 80 on CGA and 160 on Tandy and EGA, so those
    // offsets start row 1. Hercules lights every nonzero colour, hence 0x7F for colours 0 to 7 and
    // not the 0x55 of their low bits. An EGA row is four runs of 40 bytes, one per plane; colour 9
    // is binary 1001 and so appears in planes 0 and 3 only.
    const Case cases[] = {
        {VideoAdapter::hercules, 40, {0x7F}},
        {VideoAdapter::hercules, 7999, {0x01}},
        {VideoAdapter::cga, 80, {0x1B, 0x1B}},          // 0 1 2 3 | 0 1 2 3 (low two bits)
        {VideoAdapter::cga, 15999, {0x01}},
        {VideoAdapter::tandy, 160, {0x01, 0x23, 0x45, 0x67}},
        {VideoAdapter::tandy, 31999, {0x09}},
        {VideoAdapter::ega, 160, {0x55}},               // plane 0: pixels 1, 3, 5, 7
        {VideoAdapter::ega, 200, {0x33}},               // plane 1
        {VideoAdapter::ega, 240, {0x0F}},               // plane 2
        {VideoAdapter::ega, 280, {0x00}},               // plane 3
        {VideoAdapter::ega, 199 * 160 + 39, {0x01}},    // row 199, plane 0, last byte
        {VideoAdapter::ega, 199 * 160 + 119, {0x00}},   // plane 2
        {VideoAdapter::ega, 199 * 160 + 159, {0x01}},   // plane 3
    };
    for (const Case& c : cases) {
        // Packing overwrites the buffer in place, so every case needs a new picture.
        auto picture = std::make_unique<Picture>();
        for (int x = 0; x < 8; ++x) picture->pixels[size_t(320 + x)] = uint8_t(x);
        // The last pixel: 199 * 320 + 319 = 63999.
        picture->pixels[63999] = 9;
        graphics::pack_for_adapter(*picture, c.adapter);
        for (size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(int(picture->pixels[c.offset + i]), int(c.bytes[i])) << int(c.adapter) << " at " << c.offset + i;
    }
}

TEST(GraphicsColour, UnpackingARowGivesBackThePackedPixels) {
    for (VideoAdapter adapter : {VideoAdapter::hercules, VideoAdapter::cga, VideoAdapter::ega, VideoAdapter::tandy}) {
        // Pixels must fit the adapter's depth, because packing cannot keep higher bits and the
        // round trip would then fail.
        const int mask = adapter == VideoAdapter::hercules ? 1 : adapter == VideoAdapter::cga ? 3 : 15;
        auto picture = std::make_unique<Picture>();
        // Adding the row number shifts the pattern from row to row, so unpacking from a wrong row
        // offset gives different pixels.
        for (size_t i = 0; i < picture->pixels.size(); ++i) picture->pixels[i] = uint8_t((i * 5 + i / 320) & mask);
        const auto original = picture->pixels;
        graphics::pack_for_adapter(*picture, adapter);
        std::array<uint8_t, 320> row{};
        // Rows 0 and 1 check the start and the row stride, row 199 the end of the packed buffer.
        for (size_t y : {size_t{0}, size_t{1}, size_t{199}}) {
            graphics::unpack_row(adapter, picture->pixels.data() + y * graphics::packed_row_bytes(adapter), row.data());
            EXPECT_TRUE(std::equal(row.begin(), row.end(), original.begin() + ptrdiff_t(y * 320))) << int(adapter);
        }
    }
}

}  // namespace
