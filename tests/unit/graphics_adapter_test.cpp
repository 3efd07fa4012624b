// graphics_adapter_test.cpp: adapter detection, and for every adapter the video memory
// after showing the picture, a piece and inverted pixels, and exchanges in the buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "graphics/picture.h"
#include "graphics/video_adapter.h"
#include "graphics_screen.h"
#include "pc/memory.h"
#include "tests/support/test_machine.h"

namespace {

using graphics::VideoAdapter;
using graphics_test::adapter_name;
using graphics_test::colour_mask;
using graphics_test::screen_pixel;
using machine::AdapterKind;

// Tests that loop over this array build a new Screen for each entry, so no video state carries
// over from one adapter to the next.
constexpr VideoAdapter all_adapters[] = {VideoAdapter::hercules, VideoAdapter::cga, VideoAdapter::ega,
                                         VideoAdapter::tandy, VideoAdapter::vga};

// The default ROM text does not contain the letters "tandy", so with it detection depends on the
// adapter kind alone.
machine::MachineConfig personality(AdapterKind kind, std::string rom = "Copyright (C) 1987 PC-compatible BIOS") {
    machine::MachineConfig config;
    config.adapter = kind;
    config.rom_text = std::move(rom);
    return config;
}

TEST(GraphicsAdapter, DetectionFollowsModeByteDisplayCombinationEgaByteAndRom) {
    struct Case {
        const char* what;
        machine::MachineConfig config;
        VideoAdapter expected;
    };
    // The ROM search ignores case and needs all five letters in a row. 1019 fillers plus "TaNdY"
    // make 1024 characters, so that match ends on the very last one. The final case shows that an
    // EGA wins over Tandy letters in the ROM.
    const Case cases[] = {
        {"monochrome BIOS", personality(AdapterKind::hercules), VideoAdapter::hercules},
        {"plain CGA", personality(AdapterKind::cga), VideoAdapter::cga},
        {"EGA information byte", personality(AdapterKind::ega), VideoAdapter::ega},
        {"display combination", personality(AdapterKind::vga), VideoAdapter::vga},
        {"Tandy in the ROM", personality(AdapterKind::tandy, "Tandy 1000 BIOS"), VideoAdapter::tandy},
        {"tandy in lower case", personality(AdapterKind::cga, "(c) tandy corp."), VideoAdapter::tandy},
        {"letters at the very end", personality(AdapterKind::cga, std::string(1019, 'x') + "TaNdY"),
         VideoAdapter::tandy},
        {"TAND then something else", personality(AdapterKind::cga, "TANDEM TANDx tand y"), VideoAdapter::cga},
        {"Tandy letters on an EGA machine", personality(AdapterKind::ega, "Tandy"), VideoAdapter::ega},
    };
    for (const Case& c : cases) {
        // The machine lives for one pass of the loop, so each case is detected on a new one.
        test_support::TestMachine pc(c.config);
        EXPECT_EQ(graphics::select_adapter(std::nullopt), c.expected) << c.what;
        EXPECT_EQ(graphics::selected_adapter(), c.expected) << c.what;
    }
}

TEST(GraphicsAdapter, ModeByteSevenMeansHerculesBeforeTheDisplayCombinationIsAsked) {
    test_support::TestMachine pc(personality(AdapterKind::vga));
    // The local variable pc does not hide the namespace here: a name in front of :: is looked up
    // only among namespaces, types and templates.
    pc::poke8(pc::bda::video_mode, 7);  // a VGA BIOS would answer the call: it must not be asked
    EXPECT_EQ(graphics::select_adapter(std::nullopt), VideoAdapter::hercules);
}

TEST(GraphicsAdapter, ForcedChoiceIgnoresTheHardwareAndSetsTheScreenAddress) {
    // Indexed by the numeric value of VideoAdapter, so the order must follow the enum: Hercules,
    // CGA, EGA, Tandy, VGA.
    const uint16_t segments[] = {0xB000, 0xB800, 0xA000, 0xB800, 0xA000};
    // The machine stays a Hercules throughout, so every choice but 0 contradicts the hardware and
    // must still be obeyed.
    test_support::TestMachine pc(personality(AdapterKind::hercules));
    for (int choice = 0; choice < 5; ++choice) {
        EXPECT_EQ(graphics::select_adapter(static_cast<VideoAdapter>(choice)), static_cast<VideoAdapter>(choice));
        EXPECT_EQ(graphics::screen_address(), (pc::FarPtr{segments[choice], 0}));
    }
}

// A picture of reduced colours with a distinct value almost everywhere.
int pattern(int x, int y, VideoAdapter adapter) { return (x * 7 + y * 13 + x / 9 + y * y) & colour_mask(adapter); }

// Writes one byte per pixel, already masked to the adapter's colours, then packs the buffer in
// place. Expected values must therefore come from pattern() afterwards, not from picture.pixels.
void fill_pattern(graphics::Picture& picture, VideoAdapter adapter) {
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) picture.pixels[size_t(y * 320 + x)] = uint8_t(pattern(x, y, adapter));
    graphics::pack_for_adapter(picture, adapter);
}

// Hercules gets a Hercules machine, while the four colour adapters all run on a VGA one. The
// machine must exist before the constructor body runs, and the adapter must be selected before
// graphics mode is entered. video() returns a reference to the live state, so a test that wants a
// "before" picture has to copy it.
struct Screen {
    explicit Screen(VideoAdapter adapter)
        : pc(personality(adapter == VideoAdapter::hercules ? AdapterKind::hercules : AdapterKind::vga)) {
        graphics::select_adapter(adapter);
        // graphics::picture() is shared by all tests and outlives the machine, so pixels from an
        // earlier test would otherwise still be there.
        graphics::picture() = graphics::Picture{};
        graphics::enter_graphics();
    }
    const machine::VideoState& video() { return pc.pc().video().state(); }
    test_support::TestMachine pc;
};

TEST(GraphicsAdapter, ShowPictureWritesEveryPixelInTheAdapterLayout) {
    for (VideoAdapter adapter : all_adapters) {
        Screen screen(adapter);
        fill_pattern(graphics::picture(), adapter);
        graphics::show_picture(1);
        // Mismatches are counted and checked once, so a broken layout gives one failure per
        // adapter instead of up to 64000.
        int wrong = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) wrong += screen_pixel(screen.video(), adapter, x, y) != pattern(x, y, adapter);
        EXPECT_EQ(wrong, 0) << adapter_name(adapter);
    }
}

TEST(GraphicsAdapter, EgaLeavesTheGraphicsControllerReadyForTheBios) {
    Screen screen(VideoAdapter::ega);
    // Changes the graphics controller's settings first, so the checks below show that show_picture
    // puts them back itself.
    graphics::xor_pixel(3, 3);
    graphics::show_picture(0);
    const auto& ega = screen.video().ega;
    EXPECT_EQ(ega.sequencer[2], 0x0F);     // map mask
    EXPECT_EQ(ega.graphics[7], 0x0F);      // colour don't care
    EXPECT_EQ(ega.graphics[3], 0x00);      // replace, after the XOR of xor_pixel
    EXPECT_EQ(ega.graphics[1], 0x00);      // set/reset disabled
    EXPECT_EQ(ega.graphics[8], 0xFF);      // bit mask
}

TEST(GraphicsAdapter, VgaShowPictureLoadsTheDacOnlyWhenAsked) {
    Screen screen(VideoAdapter::vga);
    auto& picture = graphics::picture();
    // The remainder keeps each of the 256 * 3 components within 0 to 63, the range of a six-bit
    // DAC.
    for (size_t i = 0; i < 768; ++i) picture.palette[i] = uint8_t(i % 64);
    // Plain auto drops the reference and copies the DAC; with auto& the comparison below would
    // compare the live state with itself.
    const auto before = screen.video().dac;
    graphics::show_picture(0);
    EXPECT_EQ(screen.video().dac, before);
    graphics::show_picture(1);
    EXPECT_TRUE(std::equal(picture.palette.begin(), picture.palette.end(), screen.video().dac.begin()));
}

TEST(GraphicsAdapter, XorPixelInvertsOnePixelAndTwiceRestoresTheScreen) {
    // The rows cover all four remainders of y % 4, and so every bank of the Hercules and Tandy
    // layouts. The columns include both ends of a byte, such as 0 and 7, and the last pixel of the
    // picture.
    const int points[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {7, 3}, {8, 5}, {319, 199}, {160, 101}};
    for (VideoAdapter adapter : all_adapters) {
        Screen screen(adapter);
        fill_pattern(graphics::picture(), adapter);
        graphics::show_picture(1);
        const auto before = std::make_unique<machine::VideoState>(screen.video());
        for (const auto& p : points) {
            graphics::xor_pixel(uint16_t(p[0]), uint16_t(p[1]));
            // XOR with the full mask flips every bit of the pixel: a CGA pixel of colour 2 becomes
            // 2 ^ 3 = 1.
            EXPECT_EQ(screen_pixel(screen.video(), adapter, p[0], p[1]), pattern(p[0], p[1], adapter) ^ colour_mask(adapter))
                << adapter_name(adapter) << " at " << p[0] << "," << p[1];
            if (p[0] + 1 < 320) {  // the neighbour in the same byte is untouched
                EXPECT_EQ(screen_pixel(screen.video(), adapter, p[0] + 1, p[1]), pattern(p[0] + 1, p[1], adapter));
            }
            graphics::xor_pixel(uint16_t(p[0]), uint16_t(p[1]));
        }
        // Comparing the whole memory and all planes also catches a stray write far from the tested
        // points.
        EXPECT_EQ(screen.video().memory, before->memory) << adapter_name(adapter);
        EXPECT_EQ(screen.video().planes, before->planes) << adapter_name(adapter);
    }
}

TEST(GraphicsAdapter, TandyEvenPixelIsTheHighNibble) {
    Screen screen(VideoAdapter::tandy);
    graphics::xor_pixel(0, 0);
    // Colour 0 inverted is 15, which lands in the upper four bits for x = 0; x = 1 then fills the
    // lower four.
    EXPECT_EQ(screen.video().memory[graphics_test::b800], 0xF0);
    graphics::xor_pixel(1, 0);
    EXPECT_EQ(screen.video().memory[graphics_test::b800], 0xFF);
}

TEST(GraphicsAdapter, SwapPieceRectsExchangesAndTwiceRestoresTheBuffer) {
    for (VideoAdapter adapter : all_adapters) {
        Screen screen(adapter);
        auto& picture = graphics::picture();
        fill_pattern(picture, adapter);
        const auto packed = picture.pixels;
        // The second block ends exactly at the picture's corner: 280 + 40 = 320 and 150 + 50 =
        // 200. All x positions and widths here are multiples of 8, so the blocks cover whole bytes
        // in every layout.
        graphics::swap_piece_rects(0, 0, 280, 150, 40, 50);
        graphics::show_picture(0);
        int wrong = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 40; ++x) {
                wrong += screen_pixel(screen.video(), adapter, x, y) != pattern(280 + x, 150 + y, adapter);
                wrong += screen_pixel(screen.video(), adapter, 280 + x, 150 + y) != pattern(x, y, adapter);
            }
        // The first pixel to the right of the upper block must keep its value, which catches a
        // copy that runs too wide.
        wrong += screen_pixel(screen.video(), adapter, 40, 0) != pattern(40, 0, adapter);
        EXPECT_EQ(wrong, 0) << adapter_name(adapter);
        graphics::swap_piece_rects(0, 0, 280, 150, 40, 50);
        EXPECT_EQ(picture.pixels, packed) << adapter_name(adapter);
        graphics::swap_piece_rects(16, 20, 296, 180, 8, 20);
        graphics::swap_piece_rects(16, 20, 296, 180, 8, 20);
        EXPECT_EQ(picture.pixels, packed) << adapter_name(adapter);
    }
}

TEST(GraphicsAdapter, ShowPieceLandsInTheRightBankFromEveryRow) {
    for (VideoAdapter adapter : all_adapters) {
        // These rows start in every bank of the two-bank and four-bank layouts, and 193 + 7 = 200
        // puts the last piece against the bottom edge. The source row 17 stays fixed, so source
        // and destination banks differ in most passes.
        for (int dst_y : {0, 1, 2, 3, 5, 6, 150, 193}) {
            Screen screen(adapter);
            fill_pattern(graphics::picture(), adapter);
            const int src_x = 48, src_y = 17, dst_x = 80, width = 16, height = 7;
            graphics::show_piece(src_x, src_y, uint16_t(dst_x), uint16_t(dst_y), width, height);
            int wrong = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 320; ++x) {
                    const bool inside = x >= dst_x && x < dst_x + width && y >= dst_y && y < dst_y + height;
                    // Only the buffer was filled and show_picture is not called, so everything
                    // outside the piece must still be 0. Inside, screen pixel (80, dst_y) shows
                    // picture pixel (48, 17).
                    const int expected = inside ? pattern(src_x + x - dst_x, src_y + y - dst_y, adapter) : 0;
                    wrong += screen_pixel(screen.video(), adapter, x, y) != expected;
                }
            EXPECT_EQ(wrong, 0) << adapter_name(adapter) << " to row " << dst_y;
        }
    }
}

TEST(GraphicsAdapter, HerculesDrawsOnlyInsideThePictureWindow) {
    Screen screen(VideoAdapter::hercules);
    auto& picture = graphics::picture();
    // Set directly without packing, since all bits set means all pixels lit in the packed form
    // too.
    picture.pixels.fill(0xFF);  // every pixel lit
    graphics::show_picture(1);
    graphics::show_piece(0, 0, 280, 150, 40, 50);
    graphics::show_piece(0, 0, 0, 0, 320, 200);
    // Both bottom corners are lit by now, so inverting them turns them off. That is the 2
    // subtracted from the 64000 lit pixels below.
    for (int x : {0, 319}) graphics::xor_pixel(uint16_t(x), 199);
    int outside = 0, inside = 0;
    for (int sy = 0; sy < 348; ++sy)
        for (int sx = 0; sx < 720; ++sx) {
            // The 320 x 200 picture sits at (200, 72) on the 720 x 348 screen, the same offset
            // screen_pixel uses.
            const bool in_window = sx >= 200 && sx <= 519 && sy >= 72 && sy <= 271;
            (in_window ? inside : outside) += graphics_test::hercules_screen_pixel(screen.video(), sx, sy);
        }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(inside, 320 * 200 - 2);
}

TEST(GraphicsAdapter, HerculesEntersGraphicsThroughItsPortsAndLeavesTheModeByte) {
    Screen screen(VideoAdapter::hercules);
    const auto& h = screen.video().hercules;
    EXPECT_EQ(h.configuration, 0x03);
    EXPECT_EQ(h.mode_control, 0x0A);
    // Only these first twelve CRTC registers are compared; the rest are left unchecked.
    const uint8_t crtc[] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
    EXPECT_TRUE(std::equal(std::begin(crtc), std::end(crtc), h.crtc.begin()));
    // Detection takes mode byte 7 to mean Hercules, so leaving it alone lets a later detection
    // find the same adapter.
    EXPECT_EQ(pc::peek8(pc::bda::video_mode), 7);
}

TEST(GraphicsAdapter, BiosModesOfTheColourAdapters) {
    // Hercules is absent because it enters graphics through its ports, not through a BIOS mode.
    const std::pair<VideoAdapter, uint8_t> modes[] = {
        {VideoAdapter::cga, 0x04}, {VideoAdapter::ega, 0x0D}, {VideoAdapter::tandy, 0x09}, {VideoAdapter::vga, 0x13}};
    for (const auto& [adapter, mode] : modes) {
        Screen screen(adapter);
        EXPECT_EQ(screen.video().bios_mode, mode) << adapter_name(adapter);
    }
}

}  // namespace
