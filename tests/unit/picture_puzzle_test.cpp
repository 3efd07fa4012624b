// picture_puzzle_test.cpp: JIGSAW puzzle files written and read back across adapters
// through DOS, the checks that refuse unplayable puzzles, and the loading path's
// results and notice.
#include <gtest/gtest.h>

#include <numeric>

#include "games/jigsaw/picture_loading.h"
#include "games/jigsaw/puzzle_file.h"
#include "picture_files.h"
#include "tests/support/test_machine.h"

namespace {

using graphics::PieceMapWords;
using graphics::Picture;
using graphics::VideoAdapter;
using picture_test::Bytes;

// Tests pack a synthetic picture for one adapter, save it with a piece map on an emulated drive
// C:, then load it back and compare, or damage the bytes first and expect a refusal. The picture
// and the selected adapter are shared state in graphics, so a test copies the picture before a
// load overwrites it and selects the adapter before packing or loading. Offsets in the file:
// signature at 0, 64000 one-byte pixels at 10, palette at 64010, difficulty word at 64778, map
// words at 64780.
class PicturePuzzle : public ::testing::Test {
protected:
    PicturePuzzle() {
        // Drive index 2 is C:, so C:\P.JIG in a test is P.JIG in dir_ on the host. It must be set
        // before the machine is built from config_.
        config_.drives[2] = dir_.path();
        pc_ = std::make_unique<test_support::TestMachine>(config_);
    }

    // A picture in one byte per pixel on `adapter`, converted as a reader would.
    void load_pattern(VideoAdapter adapter) {
        graphics::select_adapter(adapter);
        Picture& picture = graphics::picture();
        picture = Picture{};
        picture.colour_count = 256;
        for (size_t i = 0; i < 768; ++i) picture.palette[i] = uint8_t((i * 53) % 256);
        // The sum runs from 0 to 63 + 66 = 129, so it never wraps a byte and the picture starts
        // with 130 colour numbers.
        for (size_t p = 0; p < 64000; ++p) picture.pixels[p] = uint8_t((p % 320) / 5 + (p / 320) / 3);
        graphics::reduce_colours();
        graphics::pack_for_adapter();
        if (adapter == VideoAdapter::vga) graphics::palette_to_dac(picture);
    }

    // Cells are stored by column, ten to a column, while pieces are numbered by row: on an 8 by 4
    // grid cell 10 (column 1, row 0) holds piece 1 and cell 1 (column 0, row 1) holds piece 8.
    // Cells outside the grid stay 0. More than 10 rows would run into the next column.
    static PieceMapWords solved_map(int columns, int rows) {
        PieceMapWords map{};
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r) map[size_t(c * 10 + r)] = uint16_t(r * columns + c);
        return map;
    }

    int16_t load(const char* name, uint16_t& difficulty, PieceMapWords& map) {
        return graphics::load_picture_path(name, difficulty, map);
    }

    // How often the loading notice's text stands on the text screen.
    int notices_on_screen() {
        const auto& memory = pc_->pc().video().state().memory;
        const std::string loading = "Loading...";
        int found = 0;
        for (size_t row = 0; row < 25; ++row) {
            std::string text;
            // Text memory at B8000h alternates character and attribute bytes, so the step of 2
            // picks out the characters alone.
            for (size_t column = 0; column < 80; ++column) text += char(memory[0x18000 + (row * 80 + column) * 2]);
            found += text.find(loading) != std::string::npos;
        }
        return found;
    }

    picture_test::TempDir dir_;
    machine::MachineConfig config_;
    // Declared last so that the machine is destroyed before the directory object behind its drive
    // C:.
    std::unique_ptr<test_support::TestMachine> pc_;
};

TEST_F(PicturePuzzle, VgaToVgaGivesBackPixelsPaletteAndFieldsExactly) {
    load_pattern(VideoAdapter::vga);
    const Picture saved = graphics::picture();
    uint16_t difficulty = 5;
    PieceMapWords map = solved_map(10, 8);
    // Cell 13 is column 1, row 3, which holds piece 31 on this 10 by 8 grid. Trading it with piece
    // 0 leaves each piece present once, so the map is still playable but no longer solved.
    std::swap(map[0], map[13]);
    ASSERT_EQ(graphics::save_puzzle_path("C:\\P.JIG", difficulty, map), 0);
    EXPECT_EQ(graphics::picture().palette, saved.palette);  // the palette in use is unchanged
    const Bytes first = picture_test::read_bytes(dir_.path() / "P.JIG");
    // Saving again must give the same bytes, which would fail if the first save had left the
    // shared picture altered.
    ASSERT_EQ(graphics::save_puzzle_path("C:\\Q.JIG", difficulty, map), 0);
    EXPECT_EQ(picture_test::read_bytes(dir_.path() / "Q.JIG"), first);
    ASSERT_EQ(first.size(), graphics::puzzle_file_bytes);
    EXPECT_EQ(std::string(first.begin(), first.begin() + 10), "ZIRB&TOLLA");
    EXPECT_EQ(first[64010 + 5], uint8_t(saved.palette[5] << 2));
    // Column 3, row 2 of the map.
    EXPECT_EQ(first[64780 + 2 * 32] | first[64781 + 2 * 32] << 8, map[32]);

    graphics::picture() = Picture{};
    uint16_t loaded_difficulty = 0;
    PieceMapWords loaded_map{};
    ASSERT_EQ(load("C:\\P.JIG", loaded_difficulty, loaded_map), graphics::load_ok);
    EXPECT_EQ(graphics::picture().pixels, saved.pixels);
    EXPECT_EQ(graphics::picture().palette, saved.palette);
    EXPECT_EQ(graphics::picture().source_format, graphics::source_format::jigsaw);
    EXPECT_EQ(loaded_difficulty, 5);
    EXPECT_EQ(loaded_map, map);
    EXPECT_EQ(notices_on_screen(), 6);
}

TEST_F(PicturePuzzle, AcrossAdaptersTheColoursBecomeTheSavingAdaptersOwn) {
    struct Case {
        VideoAdapter saved_on;
        VideoAdapter loaded_on;
        std::vector<int> colours;  // the colours the loaded picture may hold, by adapter index
    };
    // The colour lists are in the loading adapter's numbering. An empty list skips the check for
    // outside colours, leaving the pixel comparison.
    const Case cases[] = {
        {VideoAdapter::cga, VideoAdapter::vga, {0, 1, 2, 3}},
        {VideoAdapter::hercules, VideoAdapter::ega, {0, 15}},
        {VideoAdapter::ega, VideoAdapter::tandy, {}},
    };
    for (const Case& c : cases) {
        load_pattern(c.saved_on);
        const Picture saved = graphics::picture();
        PieceMapWords map = solved_map(8, 4);
        ASSERT_EQ(graphics::save_puzzle_path("C:\\A.JIG", 0, map), 0);
        uint16_t difficulty = 0;
        // The switch comes after the save and before the load: the file must be written from the
        // saving adapter's packing, and the loaded picture is unpacked below in the new adapter's.
        graphics::select_adapter(c.loaded_on);
        ASSERT_EQ(load("C:\\A.JIG", difficulty, map), graphics::load_ok);
        const Picture& loaded = graphics::picture();
        if (c.loaded_on == VideoAdapter::vga) {
            // Black, cyan, magenta and white in the DAC.
            const uint8_t dac[] = {0, 0, 0, 0, 0x2A, 0x2A, 0x2A, 0, 0x2A, 0x3F, 0x3F, 0x3F};
            EXPECT_TRUE(std::equal(std::begin(dac), std::end(dac), loaded.palette.begin()));
        }
        std::array<uint8_t, 320> row{}, expected{};
        int wrong = 0, outside = 0;
        for (size_t y = 0; y < 200; ++y) {
            graphics::unpack_row(c.saved_on, saved.pixels.data() + y * graphics::packed_row_bytes(c.saved_on), expected.data());
            graphics::unpack_row(c.loaded_on, loaded.pixels.data() + y * graphics::packed_row_bytes(c.loaded_on), row.data());
            for (size_t x = 0; x < 320; ++x) {
                // A Hercules pixel is 0 or 1 and loads as black or white, so 1 becomes colour 15.
                // The other adapters' colour numbers carry over unchanged.
                const int want = c.saved_on == VideoAdapter::hercules ? expected[x] * 15 : expected[x];
                wrong += row[x] != want;
                if (!c.colours.empty()) outside += std::find(c.colours.begin(), c.colours.end(), row[x]) == c.colours.end();
            }
        }
        EXPECT_EQ(wrong, 0) << int(c.saved_on) << " to " << int(c.loaded_on);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(PicturePuzzle, CgaToCgaGivesBackThePackedBufferAndEgaRowsComeFromTheirPlanes) {
    load_pattern(VideoAdapter::cga);
    const Picture saved = graphics::picture();
    PieceMapWords map = solved_map(40, 10);
    ASSERT_EQ(graphics::save_puzzle_path("C:\\C.JIG", 11, map), 0);
    uint16_t difficulty = 0;
    ASSERT_EQ(load("C:\\C.JIG", difficulty, map), graphics::load_ok);
    EXPECT_TRUE(std::equal(saved.pixels.begin(), saved.pixels.begin() + 16000, graphics::picture().pixels.begin()));
    EXPECT_EQ(difficulty, 11);

    load_pattern(VideoAdapter::ega);
    ASSERT_EQ(graphics::save_puzzle_path("C:\\E.JIG", 11, map), 0);
    const Bytes file = picture_test::read_bytes(dir_.path() / "E.JIG");
    std::array<uint8_t, 320> last_row{};
    // A packed EGA picture takes 32000 bytes, 160 to a row, so row 199 starts at 31840. In the
    // file the same row is 320 one-byte pixels starting at 10 + 199 * 320 = 63690.
    graphics::unpack_row(VideoAdapter::ega, graphics::picture().pixels.data() + 32000 - 160, last_row.data());
    EXPECT_TRUE(std::equal(last_row.begin(), last_row.end(), file.begin() + 10 + 199 * 320));
}

TEST_F(PicturePuzzle, UnplayablePuzzlesAreRefusedBeforeAnythingChanges) {
    load_pattern(VideoAdapter::vga);
    PieceMapWords good = solved_map(8, 4);
    ASSERT_EQ(graphics::save_puzzle_path("C:\\GOOD.JIG", 0, good), 0);
    const Bytes file = picture_test::read_bytes(dir_.path() / "GOOD.JIG");
    // Changes one little-endian word in a copy, so each damaged file differs from the good one in
    // a single place.
    auto with_word = [&](size_t offset, uint16_t value) {
        Bytes changed = file;
        changed[offset] = uint8_t(value);
        changed[offset + 1] = uint8_t(value >> 8);
        return changed;
    };
    struct Case {
        const char* what;
        Bytes file;
    };
    // The first word after the map's start is cell 1, which holds piece 8 in the good file.
    // Writing 0 there repeats the piece of cell 0, and 32 is one past the last piece of an 8 by 4
    // grid. The file cut at 64790 keeps just five map words, cells 0 to 4, so columns 1 to 7 are
    // missing.
    const Case cases[] = {
        {"difficulty 12", with_word(64778, 12)},
        {"difficulty FFFFh", with_word(64778, 0xFFFF)},
        {"a piece twice", with_word(64780 + 2 * 1, 0)},
        {"a piece beyond the grid", with_word(64780 + 2 * 1, 32)},
        {"cut short inside the grid's cells", Bytes(file.begin(), file.begin() + 64790)},
    };
    // The fill value, like difficulty 7 and map entry 99 below, is a marker: a loader that stored
    // anything before finishing its checks would overwrite one of them.
    graphics::picture().pixels.fill(0x42);
    for (const Case& c : cases) {
        picture_test::write_bytes(dir_.path() / "BAD.JIG", c.file);
        uint16_t difficulty = 7;
        PieceMapWords map{};
        map[0] = 99;
        EXPECT_EQ(load("C:\\BAD.JIG", difficulty, map), graphics::load_damaged_puzzle) << c.what;
        EXPECT_EQ(difficulty, 7);
        EXPECT_EQ(map[0], 99);
        EXPECT_EQ(graphics::picture().pixels[0], 0x42) << c.what;
    }
    EXPECT_EQ(notices_on_screen(), 0);

    // Cells outside the grid (left over from a larger one) are carried as they are.
    picture_test::write_bytes(dir_.path() / "STALE.JIG", with_word(64780 + 2 * 4, 0xBEEF));
    uint16_t difficulty = 7;
    PieceMapWords map{};
    EXPECT_EQ(load("C:\\STALE.JIG", difficulty, map), graphics::load_ok);
    EXPECT_EQ(difficulty, 0);
    EXPECT_EQ(map[4], 0xBEEF);
    EXPECT_EQ(map[10], 1);
}

TEST_F(PicturePuzzle, LoadingResultsBeforeTheReaderRuns) {
    graphics::select_adapter(VideoAdapter::vga);
    graphics::picture().pixels.fill(0x42);
    Bytes wide(200, 0);
    const char gif[] = "GIF87a\x41\x01\xC8\x00";  // 321 x 200
    std::copy(gif, gif + 10, wide.begin());
    Bytes newer = wide;
    // The header now reads GIF89a and the width drops from 0141h to 0140h, which is 320. With the
    // size right, the version alone can cause the refusal.
    newer[4] = '9';
    newer[6] = 0x40;
    picture_test::write_bytes(dir_.path() / "WIDE.GIF", wide);
    picture_test::write_bytes(dir_.path() / "NEWER.GIF", newer);
    picture_test::write_bytes(dir_.path() / "EMPTY.PCX", {});
    uint16_t difficulty = 0;
    PieceMapWords map{};
    EXPECT_EQ(load("C:\\WIDE.GIF", difficulty, map), graphics::load_wrong_size);
    EXPECT_EQ(load("C:\\NEWER.GIF", difficulty, map), graphics::load_unrecognised);
    EXPECT_EQ(load("C:\\EMPTY.PCX", difficulty, map), graphics::load_unrecognised);
    EXPECT_EQ(load("C:\\MISSING.GIF", difficulty, map), graphics::load_unrecognised);
    EXPECT_EQ(graphics::picture().pixels[0], 0x42);
    EXPECT_EQ(notices_on_screen(), 0);
}

}  // namespace
