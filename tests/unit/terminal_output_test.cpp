// terminal_output_test.cpp: the cell diff writer's bytes, the palettes, sixel images
// decoded back to pixels, and half blocks that keep thin lines.
#include <gtest/gtest.h>

#include <map>

#include "hosts/terminal/cell_writer.h"
#include "hosts/terminal/colours.h"
#include "hosts/terminal/image_protocols.h"
#include "hosts/terminal/pictures.h"
#include "machine/display/palette.h"

namespace {

using terminal::Cell;
using terminal::CellGrid;
using terminal::CellWriter;
using terminal::ColourDepth;

CellGrid grid_of(const std::vector<std::string>& rows, uint32_t fg = 0xAAAAAA, uint32_t bg = 0) {
    CellGrid g(int(rows[0].size()), int(rows.size()));
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) g.at(c, r) = Cell{char32_t(rows[size_t(r)][size_t(c)]), fg, bg, false};
    return g;
}

TEST(TerminalCells, OnlyChangedCellsWithShortestMovesAndNoRepeatedColours) {
    CellWriter writer(ColourDepth::palette_16);
    CellGrid shown;
    const CellGrid first = grid_of({"abcdefgh", "ijklmnop"});
    std::string out;
    writer.update(shown, first, 2, 1, 80, out);
    // One colour change for the whole grid, one move to each row's start.
    EXPECT_EQ(out, "\x1B[2;3H\x1B[24;37;40mabcdefgh\n\x1B[8Dijklmnop");
    EXPECT_EQ(shown, first);

    out.clear();
    writer.update(shown, first, 2, 1, 80, out);
    EXPECT_EQ(out, "") << "nothing changed, nothing sent";

    struct Case {
        std::vector<std::string> rows;
        std::string bytes;
    };
    const Case cases[] = {
        {{"abcdefgh", "ijklmnoX"}, "\x1B[DX"},                   // one cell: one back, the glyph, no colours
        {{"abXdefgX", "ijklmnoX"}, "\x1B[2;5HX\x1B[4CX"},        // a gap of four: moved over
        {{"abXYefgX", "ijklZnoX"}, "\x1B[5DY\nZ"},               // the next row, same column: a line feed
        {{"aQXYRfgX", "ijklZnoX"}, "\x1B[2;4HQXYR"},             // written through: cheaper than a move
    };
    for (const Case& c : cases) {
        out.clear();
        const CellGrid next = grid_of(c.rows);
        writer.update(shown, next, 2, 1, 80, out);
        EXPECT_EQ(out, c.bytes) << c.rows[0];
        EXPECT_EQ(shown, next);
    }
    // A colour change goes out once, and only the part that changed.
    CellGrid coloured = shown;
    coloured.at(0, 0).background = 0x0000AA;
    coloured.at(1, 0).background = 0x0000AA;
    out.clear();
    writer.update(shown, coloured, 2, 1, 80, out);
    EXPECT_EQ(out, "\x1B[5D\x1B[44maQ");
}

TEST(TerminalCells, PalettesFindTheTextColours) {
    EXPECT_EQ(terminal::nearest_ansi_16(0x0000AA), 4);   // blue
    EXPECT_EQ(terminal::nearest_ansi_16(0xAA5500), 3);   // brown is ANSI yellow
    EXPECT_EQ(terminal::nearest_ansi_16(0xFFFF55), 11);  // yellow, bright
    EXPECT_EQ(terminal::nearest_256(0xFFFFFF), 231);
    EXPECT_EQ(terminal::nearest_256(0x000000), 16);
    EXPECT_EQ(terminal::nearest_256(0x555555), 240);
    EXPECT_EQ(terminal::colour_depth_of("truecolor", 8), ColourDepth::true_colour);
    EXPECT_EQ(terminal::colour_depth_of(nullptr, 256), ColourDepth::palette_256);
    EXPECT_EQ(terminal::colour_depth_of("", 8), ColourDepth::palette_16);
    std::string sgr;
    terminal::append_colour(sgr, ColourDepth::true_colour, true, 0x0A0B0C);
    EXPECT_EQ(sgr, "48;2;10;11;12");
}

TEST(TerminalCells, TheTerminalsOwnAnswersCountBeforeTerminfo) {
    terminal::ColourAnswers answers;
    answers.has_colour_255 = true;
    EXPECT_EQ(terminal::colour_depth_of(nullptr, 8, answers), ColourDepth::palette_256);
    answers = {};
    answers.colours = 256;
    EXPECT_EQ(terminal::colour_depth_of(nullptr, 8, answers), ColourDepth::palette_256);
    answers.direct = true;
    EXPECT_EQ(terminal::colour_depth_of(nullptr, 8, answers), ColourDepth::true_colour);
    answers = {};
    answers.colours = 8;
    EXPECT_EQ(terminal::colour_depth_of(nullptr, 8, answers), ColourDepth::palette_16);
    EXPECT_FALSE(answers.palette());  // not every colour told
}

// A terminal of 16 colours that told its palette (xterm's own): each text colour is
// the nearest, but text never takes its background's colour.
TEST(TerminalCells, OwnSixteenColoursKeepTextApartFromItsBackground) {
    const terminal::Palette16 xterm = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
                                       0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (size_t f = 0; f < 16; ++f)
        for (size_t b = 0; b < 8; ++b) {
            if (f == b) continue;
            const auto [fore, back] = terminal::nearest_pair(xterm, machine::text_palette[f], machine::text_palette[b]);
            EXPECT_NE(xterm[size_t(fore)], xterm[size_t(back)]) << f << " on " << b;
        }
    // Light grey is nearer xterm's grey than its white: white text on it stays readable.
    EXPECT_EQ(terminal::nearest_pair(xterm, 0xFFFFFF, 0xAAAAAA), std::make_pair(15, 8));
    CellWriter writer(ColourDepth::palette_16, xterm);
    terminal::CellGrid shown, wanted(1, 1);
    wanted.at(0, 0) = {U'k', 0xFFFF55, 0xAAAAAA, false};
    std::string out;
    writer.update(shown, wanted, 0, 0, 80, out);
    EXPECT_EQ(out, "\x1B[1H\x1B[24;93;100mk");
}

// A small sixel reader: enough for what the encoder writes.
machine::Frame decode_sixel(const std::string& s) {
    machine::Frame f;
    size_t i = s.find('q') + 1;
    EXPECT_EQ(s[i], '"');
    int values[4] = {};
    sscanf(s.c_str() + i + 1, "%d;%d;%d;%d", &values[0], &values[1], &values[2], &values[3]);
    f.width = values[2];
    f.height = values[3];
    f.pixels.assign(size_t(f.width) * size_t(f.height), 0xDEADBEEF);
    std::map<int, uint32_t> palette;
    int colour = 0, x = 0, band = 0;
    while (i < s.size() && s[i] != '#') ++i;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '#') {
            int n = 0, kind = -1, r = 0, g = 0, b = 0, used = 0;
            if (sscanf(s.c_str() + i + 1, "%d;%d;%d;%d;%d%n", &n, &kind, &r, &g, &b, &used) == 5 && kind == 2) {
                auto up = [](int p) { return uint32_t((p * 255 + 50) / 100); };
                palette[n] = up(r) << 16 | up(g) << 8 | up(b);
                i += size_t(used) + 1;
            } else {
                sscanf(s.c_str() + i + 1, "%d%n", &n, &used);
                colour = n;
                i += size_t(used) + 1;
            }
            continue;
        }
        int repeat = 1;
        if (c == '!') {
            int used = 0;
            sscanf(s.c_str() + i + 1, "%d%n", &repeat, &used);
            i += size_t(used) + 1;
        }
        const char d = s[i++];
        if (d == '$') x = 0;
        else if (d == '-') {
            x = 0;
            band += 6;
        } else if (d >= '?' && d <= '~') {
            for (int k = 0; k < repeat; ++k, ++x)
                for (int bit = 0; bit < 6; ++bit)
                    if (((d - '?') >> bit) & 1) f.pixels[size_t(band + bit) * size_t(f.width) + size_t(x)] = palette.at(colour);
        } else if (d == '\x1B') break;
    }
    return f;
}

TEST(TerminalImages, SixelGivesBackEveryPixel) {
    machine::Frame frame{37, 14, {}};  // a height that is no multiple of six
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            frame.pixels.push_back(x < 20 ? 0x0000AA : (y % 3 == 0 ? 0xFFFFFF : uint32_t(0x550000 * ((x + y) % 3))));
    const std::string sixel = terminal::sixel_image(frame, 256);
    EXPECT_EQ(sixel.rfind("\x1BP0;1;0q\"1;1;37;14", 0), 0u);
    EXPECT_NE(sixel.find("!20"), std::string::npos) << "runs are packed";
    const machine::Frame back = decode_sixel(sixel);
    ASSERT_EQ(back.pixels.size(), frame.pixels.size());
    // Sixel colours are percentages: each channel comes back within one step of 2.55.
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 2) return false;
        return true;
    };
    for (size_t i = 0; i < frame.pixels.size(); ++i)
        ASSERT_TRUE(near(back.pixels[i], frame.pixels[i])) << i << ": " << std::hex << back.pixels[i] << " for " << frame.pixels[i];

    // More colours than registers: fewer bits per channel, never more registers.
    machine::Frame many{64, 4, {}};
    for (int i = 0; i < 256; ++i) many.pixels.push_back(uint32_t(i * 0x010305));
    const std::string reduced = terminal::sixel_image(many, 16);
    EXPECT_EQ(reduced.find("#16;2;"), std::string::npos);
    EXPECT_NE(reduced.find("#1;2;"), std::string::npos);
}

TEST(TerminalImages, KittyImagesComeInChunks) {
    machine::Frame frame{64, 64, std::vector<uint32_t>(64 * 64)};
    for (size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;  // no compressing that
    const std::string image = terminal::kitty_image(frame, 2, 0, 0);
    EXPECT_EQ(image.rfind("\x1B_Ga=T,f=24,q=2,C=1,i=2,s=64,v=64,", 0), 0u);
    EXPECT_NE(image.find("m=1;"), std::string::npos);
    EXPECT_NE(image.find("m=0;"), std::string::npos);
    size_t start = 0;
    while ((start = image.find(';', start)) != std::string::npos) {
        const size_t end = image.find('\x1B', start);
        EXPECT_LE(end - start - 1, 4096u);
        start = end;
    }
}

TEST(TerminalImages, HalfBlocksKeepThinLinesAndFitFourByThree) {
    EXPECT_EQ(terminal::fit_four_by_three({80, 50}, 2, 2), (terminal::Size{66, 50}));
    EXPECT_EQ(terminal::fit_four_by_three({640, 1000}, 1, 1), (terminal::Size{640, 480}));
    // A picture of 320 x 200 with a one-pixel outline shrunk four times.
    machine::Frame frame{320, 200, std::vector<uint32_t>(320 * 200, 0x0000AA)};
    for (int x = 40; x <= 80; ++x) frame.pixels[size_t(101 * 320 + x)] = 0xFFFFFF;
    for (int y = 101; y <= 140; ++y) frame.pixels[size_t(y * 320 + 81)] = 0xFFFFFF;
    const machine::Frame small = terminal::shrink_keeping_lines(frame, {80, 50});
    EXPECT_EQ(small.pixels[size_t(25 * 80 + 15)], 0xFFFFFFu);  // the horizontal line
    EXPECT_EQ(small.pixels[size_t(30 * 80 + 20)], 0xFFFFFFu);  // the vertical one
    EXPECT_EQ(small.pixels[size_t(30 * 80 + 15)], 0x0000AAu);
    const CellGrid cells = terminal::half_blocks(small);
    EXPECT_EQ(cells.columns, 80);
    EXPECT_EQ(cells.rows, 25);
    EXPECT_EQ(cells.at(15, 12).glyph, U'\u2580');
    EXPECT_EQ(cells.at(15, 12).background, 0xFFFFFFu);  // row 25: the lower half of cell row 12
    EXPECT_EQ(cells.at(15, 12).foreground, 0x0000AAu);
}

}  // namespace
