// render_test.cpp: the renderer reads each mode's memory layout and colours right,
// and the pointer overlay inverts the cell or draws its arrow.
#include <gtest/gtest.h>

#include <memory>

#include "machine/display/font_8x16.h"
#include "machine/display/frame.h"

namespace {

using machine::Frame;
using machine::VideoState;

constexpr uint32_t b000 = 0xB0000 - machine::video_memory_base;
constexpr uint32_t b800 = 0xB8000 - machine::video_memory_base;

std::unique_ptr<VideoState> video_in_mode(uint8_t mode) {
    auto video = std::make_unique<VideoState>();
    video->bios_mode = mode;
    video->hercules.mode_control = mode == 7 ? 0x08 : 0x00;
    video->cursor_start = 0x20;  // hidden unless a test wants it
    return video;
}

uint32_t pixel(const Frame& frame, int x, int y) { return frame.pixels[size_t(y) * size_t(frame.width) + size_t(x)]; }

// Every pixel of the cell at (column, row) shows `character` in `fg` on `bg`.
void expect_cell(const Frame& frame, int column, int row, uint8_t character, uint32_t fg, uint32_t bg) {
    const auto& glyph = machine::font_8x16[character];
    for (int line = 0; line < 16; ++line)
        for (int bit = 0; bit < 8; ++bit) {
            const bool lit = (glyph[size_t(line)] & (0x80 >> bit)) != 0;
            ASSERT_EQ(pixel(frame, column * 8 + bit, row * 16 + line), lit ? fg : bg) << "line " << line << " bit " << bit;
        }
}

void put_cell(VideoState& video, uint32_t base, int column, int row, uint8_t character, uint8_t attribute) {
    video.memory[base + uint32_t(row * 80 + column) * 2] = character;
    video.memory[base + uint32_t(row * 80 + column) * 2 + 1] = attribute;
}

TEST(RenderText, ColourCellsUseTheGlyphAndBothNibblesOfTheAttribute) {
    auto video = video_in_mode(3);
    put_cell(*video, b800, 3, 2, 'A', 0x1E);   // yellow on blue
    put_cell(*video, b800, 79, 24, 0xC9, 0xF4); // blink bit set: red on light grey, steady
    const Frame frame = machine::render_display(*video);
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 400);
    expect_cell(frame, 3, 2, 'A', 0xFFFF55, 0x0000AA);
    expect_cell(frame, 79, 24, 0xC9, 0xAA0000, 0xAAAAAA);
    expect_cell(frame, 0, 0, 0, 0x000000, 0x000000);
}

TEST(RenderText, ActivePageOffsetIsWhereTheScreenStarts) {
    auto video = video_in_mode(3);
    video->page_offset_bytes = 4096;
    put_cell(*video, b800 + 4096, 0, 0, 'Z', 0x6F);  // white on brown
    const Frame frame = machine::render_display(*video);
    expect_cell(frame, 0, 0, 'Z', 0xFFFFFF, 0xAA5500);
}

TEST(RenderText, MonochromeAttributesAtB000) {
    auto video = video_in_mode(7);
    put_cell(*video, b000, 0, 0, 'M', 0x07);  // normal
    put_cell(*video, b000, 1, 0, 'M', 0x0F);  // intensified
    put_cell(*video, b000, 2, 0, 'M', 0x70);  // reverse video
    put_cell(*video, b000, 3, 0, 'M', 0x00);  // invisible
    put_cell(*video, b000, 4, 0, ' ', 0x01);  // underlined blank
    const Frame frame = machine::render_display(*video);
    expect_cell(frame, 0, 0, 'M', 0xAAAAAA, 0x000000);
    expect_cell(frame, 1, 0, 'M', 0xFFFFFF, 0x000000);
    expect_cell(frame, 2, 0, 'M', 0x000000, 0xAAAAAA);
    expect_cell(frame, 3, 0, 'M', 0x000000, 0x000000);
    EXPECT_EQ(pixel(frame, 4 * 8 + 3, 14), 0xAAAAAAu);
    EXPECT_EQ(pixel(frame, 4 * 8 + 3, 13), 0x000000u);

    video->hercules.mode_control = 0x00;  // display switched off
    const Frame dark = machine::render_display(*video);
    EXPECT_EQ(pixel(dark, 1 * 8 + 2, 5), 0x000000u);
}

TEST(RenderText, CursorScanlinesAreDoubledAndHiddenByBit5) {
    auto video = video_in_mode(3);
    put_cell(*video, b800, 5, 1, ' ', 0x1E);
    video->cursor_column = 5;
    video->cursor_row = 1;
    video->cursor_start = 6;
    video->cursor_end = 7;
    const Frame frame = machine::render_display(*video);
    EXPECT_EQ(pixel(frame, 5 * 8, 16 + 11), 0x0000AAu);
    for (int line = 12; line < 16; ++line) EXPECT_EQ(pixel(frame, 5 * 8 + 7, 16 + line), 0xFFFF55u) << line;

    video->cursor_start = 0x26;
    const Frame hidden = machine::render_display(*video);
    EXPECT_EQ(pixel(hidden, 5 * 8, 16 + 14), 0x0000AAu);

    // Monochrome cards count 14 lines a cell: their usual 11..12 is near the bottom.
    auto mono = video_in_mode(7);
    put_cell(*mono, b000, 0, 0, ' ', 0x07);
    mono->cursor_start = 11;
    mono->cursor_end = 12;
    const Frame mono_frame = machine::render_display(*mono);
    EXPECT_EQ(pixel(mono_frame, 0, 11), 0x000000u);
    EXPECT_EQ(pixel(mono_frame, 0, 12), 0xAAAAAAu);
    EXPECT_EQ(pixel(mono_frame, 0, 13), 0xAAAAAAu);
    EXPECT_EQ(pixel(mono_frame, 0, 14), 0x000000u);
}

struct GraphicsCase {
    const char* name;
    uint8_t mode;
    uint8_t hercules_mode;
    int width, height;
    int x, y;
    uint32_t expected;
    void (*set_up)(VideoState&);
};

const GraphicsCase graphics_cases[] = {
    // CGA: odd row 1 is in the second bank; pixel 5 is the second of byte 1 (bits 5-4).
    {"cga_bank_1", 0x04, 0, 320, 200, 5, 1, 0xFF55FF, [](VideoState& v) { v.memory[b800 + 0x2000 + 1] = 0x20; }},
    {"cga_row_2", 0x04, 0, 320, 200, 3, 2, 0xFFFFFF, [](VideoState& v) { v.memory[b800 + 80] = 0x03; }},
    // EGA: plane k holds bit k; planes 0 and 2 make colour 5.
    {"ega_planes", 0x0D, 0, 320, 200, 10, 3, 0xAA00AA,
     [](VideoState& v) {
         v.planes[0][40 * 3 + 1] = 0x20;
         v.planes[2][40 * 3 + 1] = 0x20;
     }},
    // Tandy: row 6 in bank 2, row 1 of it; the odd pixel is the low nibble.
    {"tandy_low_nibble", 0x09, 0, 320, 200, 7, 6, 0xFF5555, [](VideoState& v) { v.memory[b800 + 0x4000 + 160 + 3] = 0x1C; }},
    {"tandy_high_nibble", 0x09, 0, 320, 200, 6, 6, 0x0000AA, [](VideoState& v) { v.memory[b800 + 0x4000 + 160 + 3] = 0x10; }},
    // VGA: the byte is a DAC register of 6-bit values.
    {"vga_dac", 0x13, 0, 320, 200, 100, 50, 0xFF8200,
     [](VideoState& v) {
         v.memory[320 * 50 + 100] = 200;
         v.dac[600] = 63;
         v.dac[601] = 32;
         v.dac[602] = 0;
     }},
    // Hercules page 0: row 75 is bank 3, row 18 of it; column 203 is bit 3 of byte 25.
    {"hercules_page_0", 0x07, 0x0A, 720, 348, 203, 75, 0xAAAAAA,
     [](VideoState& v) { v.memory[b000 + 0x6000 + 90 * 18 + 25] = 0x10; }},
    {"hercules_page_1", 0x07, 0x8A, 720, 348, 0, 0, 0xAAAAAA, [](VideoState& v) { v.memory[b800] = 0x80; }},
    {"hercules_page_1_ignores_page_0", 0x07, 0x8A, 720, 348, 0, 0, 0x000000, [](VideoState& v) { v.memory[b000] = 0x80; }},
    {"hercules_display_off", 0x07, 0x02, 720, 348, 0, 0, 0x000000, [](VideoState& v) { v.memory[b000] = 0x80; }},
};

class RenderGraphics : public testing::TestWithParam<GraphicsCase> {};

TEST_P(RenderGraphics, PixelAtItsMemoryPositionHasItsColour) {
    const GraphicsCase& c = GetParam();
    auto video = video_in_mode(c.mode);
    video->hercules.mode_control = c.hercules_mode;
    c.set_up(*video);
    const Frame frame = machine::render_display(*video);
    ASSERT_EQ(frame.width, c.width);
    ASSERT_EQ(frame.height, c.height);
    EXPECT_EQ(pixel(frame, c.x, c.y), c.expected);
    // Its neighbours stay background, so the position is exact.
    if (c.expected != 0) {
        EXPECT_EQ(pixel(frame, c.x + 1, c.y), 0x000000u);
        EXPECT_EQ(pixel(frame, c.x, c.y + 1), 0x000000u);
    }
}

std::string case_name(const testing::TestParamInfo<GraphicsCase>& param) { return param.param.name; }
INSTANTIATE_TEST_SUITE_P(Modes, RenderGraphics, testing::ValuesIn(graphics_cases), case_name);

TEST(RenderPointer, TextPointerInvertsTheCellUnderIt) {
    auto video = video_in_mode(3);
    put_cell(*video, b800, 10, 5, 'H', 0x1E);
    Frame frame = machine::render_display(*video);
    const machine::PointerState pointer{true, 10 * 8 + 5, 5 * 8 + 7, 640, 200};
    machine::draw_pointer(frame, *video, pointer);
    expect_cell(frame, 10, 5, 'H', 0x5555FF, 0xAA5500);  // 1Eh XOR 77h = 69h
    expect_cell(frame, 11, 5, 0, 0x000000, 0x000000);

    Frame untouched = machine::render_display(*video);
    machine::draw_pointer(untouched, *video, {false, 80, 40, 640, 200});
    expect_cell(untouched, 10, 5, 'H', 0xFFFF55, 0x0000AA);
}

TEST(RenderPointer, GraphicsPointerIsAnOutlinedArrowAtItsTip) {
    auto video = video_in_mode(0x13);
    Frame frame = machine::render_display(*video);
    machine::draw_pointer(frame, *video, {true, 200, 100, 640, 200});  // frame pixel (100, 100)
    EXPECT_EQ(pixel(frame, 100, 100), 0x000000u);
    EXPECT_EQ(pixel(frame, 101, 103), 0xFFFFFFu);
    EXPECT_EQ(pixel(frame, 99, 103), 0x000000u);  // left of the arrow: untouched background

    auto hercules = video_in_mode(0x07);
    hercules->hercules.mode_control = 0x0A;
    Frame big = machine::render_display(*hercules);
    for (auto& p : big.pixels) p = 0x123456;
    machine::draw_pointer(big, *hercules, {true, 719, 347, 720, 348});  // clipped at the corner
    EXPECT_EQ(pixel(big, 719, 347), 0x000000u);
}

}  // namespace
