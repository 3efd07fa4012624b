// photo_header_test.cpp: what the import reads of a photo before decoding it, on files
// built byte by byte: the size its decoder will make (a GIF's first frame, a JPEG's
// frame header past markers without lengths), files cut short, and what the header
// check refuses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "fuzz/photo_shapes.h"
#include "hosts/import/photo_header.h"
#include "hosts/import/picture_making.h"

namespace {

using import::PhotoFormat;
using photo_shapes::Bytes;

// Small files from photo_shapes, some shortened by cut, go through the two steps that come before
// decoding. The first test compares each field of read_photo_header's result, or expects no header
// at all. The second passes the bytes to checked_header and looks only at whether it gives a
// reason and what that says. In cut, keep must not exceed the size, or the file would grow by zero
// bytes instead of being cut.
Bytes cut(Bytes bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}

// The canvas holds both the screen and the frame where it lies: an 8 x 8 frame at (60000, 4) on a
// 16 x 16 screen needs 60000 + 8 = 60008 columns, but 4 + 8 = 12 rows still fit in 16.
struct Read {
    PhotoFormat format;
    int width, height, canvas_width, canvas_height;
    bool cut_short;
    int orientation = 1;
};

TEST(PhotoHeader, GivesTheSizeTheDecoderMakesAndWhetherTheFileIsWhole) {
    namespace shape = photo_shapes;
    // The cuts count from this file's end: one byte less takes only the trailer and the file still
    // counts as whole, three reach into the image data and set cut_short.
    const Bytes gif = shape::gif(16, 12, 8, 6);
    const struct {
        const char* what;
        Bytes bytes;
        std::optional<Read> read;
    } cases[] = {
        {"GIF frame larger than its screen", shape::gif(1, 1, 12000, 12000), Read{PhotoFormat::gif, 12000, 12000, 12000, 12000, false}},
        {"GIF frame inside its screen", shape::gif(100, 100, 10, 10, 5, 5), Read{PhotoFormat::gif, 10, 10, 100, 100, false}},
        {"GIF frame far off its screen", shape::gif(16, 16, 8, 8, 60000, 4), Read{PhotoFormat::gif, 8, 8, 60008, 16, false}},
        {"GIF without its trailer", cut(gif, gif.size() - 1), Read{PhotoFormat::gif, 8, 6, 16, 12, false}},
        {"GIF cut in its image data", cut(gif, gif.size() - 3), Read{PhotoFormat::gif, 8, 6, 16, 12, true}},
        {"GIF cut before its frame", cut(gif, 22), std::nullopt},
        {"JPEG frame behind RST0", shape::jpeg_frame_behind_restart(12000, 12000), Read{PhotoFormat::jpeg, 12000, 12000, 12000, 12000, false}},
        {"JPEG with EXIF orientation", shape::jpeg(64, 48, false, 6), Read{PhotoFormat::jpeg, 64, 48, 64, 48, false, 6}},
        {"JPEG cut in its scan", shape::jpeg(64, 48, true), Read{PhotoFormat::jpeg, 64, 48, 64, 48, true}},
        {"JPEG cut in its frame header", cut(shape::jpeg(64, 48), 8), std::nullopt},
        {"JPEG scan before any frame", Bytes{0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 0xFF, 0xD9}, std::nullopt},
        {"BMP of height -2^31", shape::bmp(INT32_MIN), std::nullopt},
        {"BMP top to bottom", shape::bmp(-1), Read{PhotoFormat::bmp, 4, 1, 4, 1, false}},
        {"BMP bottom to top", shape::bmp(1), Read{PhotoFormat::bmp, 4, 1, 4, 1, false}},
        {"TIFF", shape::tiff(16), Read{PhotoFormat::tiff, 16, 1, 16, 1, false}},
        {"TIFF cut in its strip", shape::tiff(16, true), Read{PhotoFormat::tiff, 16, 1, 16, 1, true}},
    };
    for (const auto& c : cases) {
        const auto header = import::read_photo_header(c.bytes);
        // Stops the test on a mismatch, so that past the next line both optionals hold a value.
        ASSERT_EQ(header.has_value(), c.read.has_value()) << c.what;
        if (!header) continue;
        EXPECT_EQ(header->format, c.read->format) << c.what;
        EXPECT_EQ(header->width, c.read->width) << c.what;
        EXPECT_EQ(header->height, c.read->height) << c.what;
        EXPECT_EQ(header->canvas_width, c.read->canvas_width) << c.what;
        EXPECT_EQ(header->canvas_height, c.read->canvas_height) << c.what;
        EXPECT_EQ(header->cut_short, c.read->cut_short) << c.what;
        EXPECT_EQ(header->orientation, c.read->orientation) << c.what;
    }
}

// The canvas counts, not only the frame: 8 x 8 pixels at (60000, 60000) are refused as 60008 x
// 60008. A height of -2^31 has no positive counterpart in 32 bits and is reported as damage. A
// JPEG of 8192 x 8192, 67108864 pixels, still passes.
TEST(PhotoHeader, TheCheckRefusesWhatIsTooLargeOnAnyCanvasAndWhatIsCutShort) {
    namespace shape = photo_shapes;
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;  // empty when the photo may be decoded
    } cases[] = {
        {"GIF frame larger than its screen", shape::gif(1, 1, 12000, 12000), "too large (12000 x 12000 pixels"},
        {"GIF frame far off its screen", shape::gif(1, 1, 8, 8, 60000, 60000), "too large (60008 x 60008 pixels"},
        {"JPEG frame behind RST0", shape::jpeg_frame_behind_restart(12000, 12000), "too large (12000 x 12000 pixels"},
        {"JPEG cut in its scan", shape::jpeg(64, 48, true), "cut short"},
        {"BMP of height -2^31", shape::bmp(INT32_MIN), "header is damaged"},
        {"JPEG at the limit", shape::jpeg(8192, 8192), ""},
    };
    for (const auto& c : cases) {
        const auto checked = import::checked_header(c.bytes);
        // Null when the variant holds no string, which means the photo was accepted.
        const auto* reason = std::get_if<std::string>(&checked);
        if (*c.reason == '\0') {
            // The message is built only on failure, when reason is not null and may be
            // dereferenced.
            EXPECT_EQ(reason, nullptr) << c.what << ": " << *reason;
        } else {
            ASSERT_NE(reason, nullptr) << c.what;
            EXPECT_NE(reason->find(c.reason), std::string::npos) << c.what << ": " << *reason;
        }
    }
}

}  // namespace
