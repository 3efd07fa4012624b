// font_test.cpp: the text-mode font has a shape of its own for every code page 437
// character, and each box-drawing glyph reaches the sides its name says with single
// or double strokes, so no character is ever drawn as a stand-in for another.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "machine/display/font_8x16.h"

namespace {

using Glyph = std::array<uint8_t, 16>;

bool blank(const Glyph& glyph) {
    for (uint8_t row : glyph)
        if (row) return false;
    return true;
}

// How many separate strokes cross one edge of the cell: 0 none, 1 single, 2 double.
int strokes(const Glyph& glyph, char side) {
    auto lit = [&](int i) {
        switch (side) {
            case 'u': return (glyph[0] & (0x80 >> i)) != 0;
            case 'd': return (glyph[15] & (0x80 >> i)) != 0;
            case 'l': return (glyph[size_t(i)] & 0x80) != 0;
            default: return (glyph[size_t(i)] & 0x01) != 0;
        }
    };
    const int length = side == 'u' || side == 'd' ? 8 : 16;
    int runs = 0;
    for (int i = 0; i < length; ++i)
        if (lit(i) && (i == 0 || !lit(i - 1))) ++runs;
    return runs;
}

TEST(Font, EveryCharacterButTheBlanksHasAGlyphOfItsOwn) {
    std::map<Glyph, int> first_code;
    for (int code = 0; code < 256; ++code) {
        const Glyph& glyph = machine::font_8x16[size_t(code)];
        const bool meant_blank = code == 0x00 || code == 0x20 || code == 0xFF;
        EXPECT_EQ(blank(glyph), meant_blank) << "code " << std::hex << code;
        if (meant_blank) continue;
        const auto [it, fresh] = first_code.emplace(glyph, code);
        EXPECT_TRUE(fresh) << std::hex << "codes " << it->second << "h and " << code << "h share a glyph";
    }
}

// The strokes at the up, down, left and right edges: '.' none, 's' single, 'd' double.
struct BoxGlyph {
    uint8_t code;
    const char* sides;
};

constexpr BoxGlyph box_glyphs[] = {
    {0xB3, "ss.."}, {0xB4, "sss."}, {0xB5, "ssd."}, {0xB6, "dds."}, {0xB7, ".ds."}, {0xB8, ".sd."},
    {0xB9, "ddd."}, {0xBA, "dd.."}, {0xBB, ".dd."}, {0xBC, "d.d."}, {0xBD, "d.s."}, {0xBE, "s.d."},
    {0xBF, ".ss."}, {0xC0, "s..s"}, {0xC1, "s.ss"}, {0xC2, ".sss"}, {0xC3, "ss.s"}, {0xC4, "..ss"},
    {0xC5, "ssss"}, {0xC6, "ss.d"}, {0xC7, "dd.s"}, {0xC8, "d..d"}, {0xC9, ".d.d"}, {0xCA, "d.dd"},
    {0xCB, ".ddd"}, {0xCC, "dd.d"}, {0xCD, "..dd"}, {0xCE, "dddd"}, {0xCF, "s.dd"}, {0xD0, "d.ss"},
    {0xD1, ".sdd"}, {0xD2, ".dss"}, {0xD3, "d..s"}, {0xD4, "s..d"}, {0xD5, ".s.d"}, {0xD6, ".d.s"},
    {0xD7, "ddss"}, {0xD8, "ssdd"}, {0xD9, "s.s."}, {0xDA, ".s.s"},
};

TEST(Font, BoxDrawingGlyphsHaveTheirStrokesSingleOrDoubleOnTheNamedSides) {
    ASSERT_EQ(std::size(box_glyphs), 0xDAu - 0xB3u + 1);
    for (const auto& box : box_glyphs) {
        const Glyph& glyph = machine::font_8x16[box.code];
        for (int i = 0; i < 4; ++i) {
            const char side = "udlr"[i];
            const int expected = box.sides[i] == 'd' ? 2 : box.sides[i] == 's' ? 1 : 0;
            EXPECT_EQ(strokes(glyph, side), expected) << std::hex << "code " << int(box.code) << "h, side " << side;
        }
    }
}

}  // namespace
