// picture_reader_test.cpp: the GIF, PCX and IFF readers against files written by
// Debian's encoders (netpbm, ImageMagick, Pillow), decoded pixel for pixel, and the
// refusals of versions, sizes and layouts.
#include <gtest/gtest.h>

#include "graphics/gif_reader.h"
#include "graphics/iff_reader.h"
#include "graphics/pcx_reader.h"
#include "graphics/picture_format.h"
#include "picture_files.h"

namespace {

using graphics::MemoryByteSource;
using graphics::Picture;
using graphics::VideoAdapter;
using picture_test::Bytes;
using picture_test::Reference;

// Runs external encoders on a generated reference picture, decodes their GIF, PCX and IFF output
// in memory and compares the result with that reference. A test calls encode, then
// SKIP_WITHOUT_TOOL, then decode; the order matters because encode reports an absent tool through
// missing_ and returns no bytes. Decode passes the file through format recognition and the size
// check before it calls the matching reader. Further tests alter single header bytes of encoded
// files, or build bare headers, to reach layouts and versions that must be refused. Palettes are
// checked in eight-bit form and, for VGA, in six-bit form.
class PictureReader : public ::testing::Test {
protected:
    // Encodes the reference picture of `colours` colours with `command`, where IN and
    // OUT stand for the input PPM and the output file; skips when the tool is missing.
    Bytes encode(const std::string& tool, const std::string& command, int colours, const std::string& out_name) {
        // Pillow is a Python module and not a command, so it is looked up through an interpreter
        // that can supply it; the other tools are searched for on the path.
        if (tool == "pillow") {
            python_ = picture_test::pillow_python();
            if (python_.empty()) {
                missing_ = "Pillow (python3-pil)";
                return {};
            }
        } else if (!picture_test::runs("command -v " + tool)) {
            missing_ = tool;
            return {};
        }
        const std::string in = dir_.file("ref" + std::to_string(colours) + ".ppm");
        picture_test::write_bytes(in, Reference(colours).ppm());
        std::string line = command;
        // Replaces every occurrence and resumes after the inserted text, so a path that itself
        // contains the placeholder is not expanded again. The search is case-sensitive, which
        // leaves options such as -interlace alone. Nothing happens when the placeholder is absent.
        auto replace = [&line](const std::string& from, const std::string& to) {
            for (size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
                line.replace(at, from.size(), to);
        };
        replace("PYTHON", python_);
        replace("IN", in);
        replace("OUT", dir_.file(out_name));
        EXPECT_TRUE(picture_test::runs(line)) << line;
        return picture_test::read_bytes(dir_.file(out_name));
    }

    // Returns the picture even when the reader fails, so that callers can check it was left
    // untouched. Recognition and size must succeed first, which means that refusals seen through
    // this method come from the reader itself.
    std::unique_ptr<Picture> decode(int16_t format, const Bytes& file, VideoAdapter adapter, int* result = nullptr) {
        auto picture = std::make_unique<Picture>();
        std::array<uint8_t, 128> storage{};
        const auto header = picture_test::header_of(file, storage);
        EXPECT_EQ(graphics::recognise_format(header), format);
        EXPECT_TRUE(graphics::has_picture_size(format, header));
        // The source covers the file from its first byte, header included. The PCX and IFF readers
        // are also handed the header, while the GIF reader works from the source alone.
        MemoryByteSource source(file);
        int code = 0;
        if (format == graphics::source_format::gif) code = graphics::decode_gif(source, *picture, adapter);
        if (format == graphics::source_format::pcx) code = graphics::decode_pcx(header, source, *picture, adapter);
        if (format == graphics::source_format::iff) code = graphics::decode_iff(header, source, *picture, adapter);
        // A caller that passes a pointer judges the code itself; without one, anything but 0 fails
        // the test.
        if (result != nullptr) *result = code;
        else EXPECT_EQ(code, 0);
        return picture;
    }

    picture_test::TempDir dir_;
    // Set by encode and read by SKIP_WITHOUT_TOOL; empty means that the tool was found.
    std::string missing_;
    std::string python_;
};

// A macro because GTEST_SKIP returns from the function it stands in, which has to be the test
// body. Inside a loop it ends the whole test, so later cases do not run either. It must come
// before the encoded bytes are used, since they are empty when a tool is missing.
#define SKIP_WITHOUT_TOOL()                                                  \
    if (!missing_.empty()) GTEST_SKIP() << "needs " << missing_ << ", not installed"

// COLOURS and SAVE_OPTIONS are filled in by pillow(), and PYTHON, IN and OUT later by encode. The
// options follow the file name directly, so they have to bring their own leading comma.
const char pillow_save[] =
    "PYTHON -c \"from PIL import Image; im = Image.open('IN').convert('P', palette=Image.ADAPTIVE, colors=COLOURS); "
    "im.save('OUT'SAVE_OPTIONS)\"";

// The lengths 7 and 12 are those of the two placeholders. With 16 and ", interlace=0" the call
// becomes im.save('OUT', interlace=0) on a picture of 16 colours; empty options simply remove the
// placeholder.
std::string pillow(int colours, const std::string& options = "") {
    std::string line = pillow_save;
    line.replace(line.find("COLOURS"), 7, std::to_string(colours));
    line.replace(line.find("SAVE_OPTIONS"), 12, options);
    return line;
}

// The colour count is that of the reference picture given to the encoder. The file may declare
// more, as the 8-bit PCX case with 16 colours does.
struct EncoderCase {
    const char* tool;
    std::string command;
    int colours;
};

TEST_F(PictureReader, GifFromEncodersDecodesEveryPixel) {
    const EncoderCase cases[] = {
        {"ppmtogif", "ppmtogif IN > OUT", 4},
        {"ppmtogif", "ppmtogif IN > OUT", 16},
        {"ppmtogif", "ppmtogif IN > OUT", 32},  // GIF is not held to 4, 16 or 256 colours
        {"ppmtogif", "ppmtogif IN > OUT", 256},
        {"ppmtogif", "ppmtogif -interlace IN > OUT", 16},
        {"ppmtogif", "ppmtogif -interlace IN > OUT", 256},
        {"pillow", pillow(4), 4},  // Pillow interlaces by default
        {"pillow", pillow(256), 256},
        {"pillow", pillow(16, ", interlace=0"), 16},
    };
    for (const EncoderCase& c : cases) {
        const Bytes file = encode(c.tool, c.command, c.colours, "x.gif");
        SKIP_WITHOUT_TOOL();
        auto picture = decode(graphics::source_format::gif, file, VideoAdapter::ega);
        EXPECT_EQ(picture_test::wrong_colours(*picture, Reference(c.colours)), 0) << c.command;
        EXPECT_EQ(picture->width, 320);
        EXPECT_EQ(picture->height, 200);
        // At least, not exactly: a GIF colour table has a power of two entries and may be larger
        // than the number of colours used.
        EXPECT_GE(picture->colour_count, c.colours);
    }
}

TEST_F(PictureReader, GifPaletteIsSixBitOnVga) {
    const Bytes file = encode("ppmtogif", "ppmtogif IN > OUT", 256, "x.gif");
    SKIP_WITHOUT_TOOL();
    auto eight_bit = decode(graphics::source_format::gif, file, VideoAdapter::cga);
    auto six_bit = decode(graphics::source_format::gif, file, VideoAdapter::vga);
    // The adapter affects the palette but not the indices. An eight-bit component of 255 becomes
    // 63 on VGA.
    EXPECT_EQ(six_bit->pixels, eight_bit->pixels);
    for (size_t i = 0; i < 768; ++i) ASSERT_EQ(six_bit->palette[i], eight_bit->palette[i] >> 2) << i;
}

TEST_F(PictureReader, Gif89aIsNotRecognisedButItsImageDecodesPastTheExtensions) {
    const Bytes file = encode("convert", "convert IN OUT", 16, "x.gif");
    SKIP_WITHOUT_TOOL();
    std::array<uint8_t, 128> storage{};
    ASSERT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");
    EXPECT_EQ(graphics::recognise_format(picture_test::header_of(file, storage)), graphics::source_format::none);
    // The same data as a GIF87a: the graphic control extension before the image is passed over.
    Bytes as87 = file;
    // Changes '9' to '7' in the signature and nothing else; without it, decode would fail at
    // recognition before reaching the extension.
    as87[4] = '7';
    auto picture = decode(graphics::source_format::gif, as87, VideoAdapter::ega);
    EXPECT_EQ(picture_test::wrong_colours(*picture, Reference(16)), 0);
}

// Moves the global colour table of a GIF into a local table of its image.
Bytes with_local_table(const Bytes& gif) {
    // The low three bits of the flags give the table size: a value of 3 means 2 to the power 4, or
    // 16 colours, and 3 << 4 = 48 bytes.
    const uint8_t flags = gif[10];
    const size_t table = size_t(3) << ((flags & 7) + 1);
    Bytes out(gif.begin(), gif.begin() + 13);
    // Clears the bit that announces a global table, since the table no longer follows the 13-byte
    // header.
    out[10] = uint8_t(flags & 0x7F);
    // Takes the image descriptor to stand right behind the table, so the input must have no
    // extension block between them.
    const size_t descriptor = 13 + table;
    out.insert(out.end(), gif.begin() + ptrdiff_t(descriptor), gif.begin() + ptrdiff_t(descriptor + 10));
    // The last of the descriptor's 10 bytes holds the image flags. The top bit announces a local
    // table and the low three bits give its size; OR keeps the interlace bit that may already be
    // set.
    out.back() = uint8_t(out.back() | 0x80 | (flags & 7));
    // A local table belongs between the descriptor and the compressed data, so the colours go in
    // here and the rest of the file follows.
    out.insert(out.end(), gif.begin() + 13, gif.begin() + ptrdiff_t(13 + table));
    out.insert(out.end(), gif.begin() + ptrdiff_t(descriptor + 10), gif.end());
    return out;
}

TEST_F(PictureReader, GifLocalColourTableIsTheImagesPalette) {
    const Bytes file = encode("ppmtogif", "ppmtogif IN > OUT", 16, "x.gif");
    SKIP_WITHOUT_TOOL();
    auto picture = decode(graphics::source_format::gif, with_local_table(file), VideoAdapter::ega);
    EXPECT_EQ(picture_test::wrong_colours(*picture, Reference(16)), 0);
    EXPECT_EQ(picture->colour_count, 16);
}

TEST_F(PictureReader, PcxFromEncodersInEveryAcceptedLayout) {
    const EncoderCase cases[] = {
        {"ppmtopcx", "ppmtopcx IN > OUT", 16},           // 1 bit x 4 planes
        {"ppmtopcx", "ppmtopcx -packed IN > OUT", 16},   // 4 bits x 1 plane
        {"ppmtopcx", "ppmtopcx -8bit IN > OUT", 16},     // 8 bits x 1 plane, 256 colours
        {"ppmtopcx", "ppmtopcx IN > OUT", 256},
        {"pillow", pillow(256), 256},                    // size only in the window
        {"pillow", pillow(16), 16},
        {"convert", "convert IN -type Palette PCX:OUT", 256},  // resolution fields 0
    };
    for (const EncoderCase& c : cases) {
        const Bytes file = encode(c.tool, c.command, c.colours, "x.pcx");
        SKIP_WITHOUT_TOOL();
        auto picture = decode(graphics::source_format::pcx, file, VideoAdapter::ega);
        EXPECT_EQ(picture_test::wrong_colours(*picture, Reference(c.colours)), 0) << c.command;
        // Byte 3 is the bits per pixel and byte 65 the number of planes. Their product is the
        // depth: 1 x 4 and 4 x 1 give 16 colours, 8 x 1 gives 256 even if the reference had 16.
        EXPECT_EQ(picture->colour_count, file[3] * file[65] == 8 ? 256 : 16) << c.command;
    }
}

TEST_F(PictureReader, FourColourPcxShowsTheCgaColoursInBothLayouts) {
    // Both files hold the same picture in different layouts, so they must decode to the same
    // colours and the same count of 4.
    for (const char* command : {"ppmtopcx IN > OUT", "ppmtopcx -packed IN > OUT"}) {  // 1 bit x 2 planes, 2 bits x 1
        const Bytes file = encode("ppmtopcx", command, 4, "x.pcx");
        SKIP_WITHOUT_TOOL();
        auto picture = decode(graphics::source_format::pcx, file, VideoAdapter::ega);
        // The encoder's own colours sit in the header; the picture shows the CGA ones.
        EXPECT_EQ(picture_test::wrong_colours(*picture, Reference(4), file.data() + 16), 0) << command;
        EXPECT_TRUE(std::equal(graphics::cga_palette.begin(), graphics::cga_palette.end(), picture->palette.begin()));
        EXPECT_EQ(picture->colour_count, 4);
    }
}

TEST_F(PictureReader, PcxPaletteOnVgaDependsOnTheMarker) {
    const Bytes file = encode("ppmtopcx", "ppmtopcx IN > OUT", 256, "x.pcx");
    SKIP_WITHOUT_TOOL();
    auto eight_bit = decode(graphics::source_format::pcx, file, VideoAdapter::cga);
    auto six_bit = decode(graphics::source_format::pcx, file, VideoAdapter::vga);
    for (size_t i = 0; i < 768; ++i) ASSERT_EQ(six_bit->palette[i], eight_bit->palette[i] >> 2);
    Bytes unmarked = file;
    // The 256-colour palette takes the last 768 bytes and its marker the byte before, hence 769
    // from the end. With another value there the palette is still read, but its components stay
    // eight-bit on VGA.
    unmarked[file.size() - 769] = 0x0B;
    auto kept = decode(graphics::source_format::pcx, unmarked, VideoAdapter::vga);
    EXPECT_EQ(kept->palette, eight_bit->palette);
}

TEST_F(PictureReader, PcxLayoutsOutsideTheFiveAreRefusedUntouched) {
    Bytes truecolour = encode("convert", "convert IN PCX:OUT", 16, "x.pcx");  // 8 bits x 3 planes
    SKIP_WITHOUT_TOOL();
    // Makes sure that the header is complete before byte 65 is read; the next check confirms that
    // the encoder really wrote three planes.
    ASSERT_GT(truecolour.size(), 128u);
    ASSERT_EQ(truecolour[65], 3);
    // The two variants change header bytes and keep the three-plane data, which is enough because
    // the layout is refused from the header.
    Bytes eight_by_four = truecolour;
    eight_by_four.at(65) = 4;
    Bytes mono = truecolour;
    mono.at(3) = 1;
    mono.at(65) = 1;
    for (const Bytes* file : {&truecolour, &eight_by_four, &mono}) {
        int result = 0;
        auto picture = decode(graphics::source_format::pcx, *file, VideoAdapter::ega, &result);
        // The reader must return -3 before it stores a colour count or palette, so both still have
        // the zeros of a new picture.
        EXPECT_EQ(result, -3);
        EXPECT_EQ(picture->colour_count, 0);
        EXPECT_EQ(picture->palette[0], 0);
    }
}

TEST(PictureFormat, PcxSizeFromResolutionOrWindow) {
    struct Case {
        uint16_t xmin, ymin, xmax, ymax, hres, vres;
        bool sized;
    };
    // A header passes if either the window or the resolution fields give 320 x 200. The window
    // includes both edges: 10 to 329 is 320 wide, while 0 to 320 is 321 and fails.
    const Case cases[] = {
        {0, 0, 319, 199, 100, 100, true},  // today's writers
        {0, 0, 319, 199, 0, 0, true},
        {5, 5, 5, 5, 320, 200, true},     // the old writers' fields
        {0, 0, 99, 99, 75, 75, false},
        {10, 0, 329, 199, 75, 75, true},
        {0, 0, 320, 199, 300, 300, false},
    };
    for (const Case& c : cases) {
        std::array<uint8_t, 128> header{};
        header[0] = 0x0A;
        // The six words lie at offsets 4 to 15, low byte first, so 319 is written as 3F 01.
        const uint16_t fields[] = {c.xmin, c.ymin, c.xmax, c.ymax, c.hres, c.vres};
        for (size_t i = 0; i < 6; ++i) {
            header[4 + 2 * i] = uint8_t(fields[i]);
            header[5 + 2 * i] = uint8_t(fields[i] >> 8);
        }
        EXPECT_EQ(graphics::has_picture_size(graphics::source_format::pcx, header), c.sized)
            << c.xmax << " " << c.hres;
    }
}

TEST(PictureFormat, SignaturesInOrder) {
    struct Case {
        std::string start;
        int16_t format;
    };
    // FORM alone is not enough, as the type at offset 8 must be ILBM. Those strings are given a
    // length of 12 because their zero bytes would otherwise end them early.
    const Case cases[] = {
        {"GIF87a", graphics::source_format::gif},
        {"GIF89a", graphics::source_format::none},
        {std::string("FORM\0\0\0\0ILBM", 12), graphics::source_format::iff},
        {std::string("FORM\0\0\0\0PBM ", 12), graphics::source_format::none},
        {"ZIRB&TOLLA", graphics::source_format::jigsaw},
        {"\x0A\x05\x01\x08", graphics::source_format::pcx},
        {"BM", graphics::source_format::none},
    };
    for (const Case& c : cases) {
        // The bytes after the signature stay zero, so recognition has to rest on the few bytes
        // given.
        std::array<uint8_t, 128> header{};
        std::copy(c.start.begin(), c.start.end(), header.begin());
        EXPECT_EQ(graphics::recognise_format(header), c.format) << c.start;
    }
}

TEST_F(PictureReader, IffFromEncodersUsesItsOwnColourMap) {
    const EncoderCase cases[] = {
        {"ppmtoilbm", "ppmtoilbm IN > OUT", 16},
        {"ppmtoilbm", "ppmtoilbm -nocompress IN > OUT", 16},
        {"ppmtoilbm", "ppmtoilbm -maxplanes 8 IN > OUT", 256},
        {"ppmtoilbm", "ppmtoilbm -maxplanes 8 -nocompress IN > OUT", 256},
    };
    // Compressed and uncompressed files of the same depth must give the same picture. The colour
    // count has to match exactly here, unlike in the GIF test.
    for (const EncoderCase& c : cases) {
        const Bytes file = encode(c.tool, c.command, c.colours, "x.iff");
        SKIP_WITHOUT_TOOL();
        auto picture = decode(graphics::source_format::iff, file, VideoAdapter::ega);
        EXPECT_EQ(picture_test::wrong_colours(*picture, Reference(c.colours)), 0) << c.command;
        EXPECT_EQ(picture->colour_count, c.colours);
    }
}

// The colour map of an ILBM file.
std::vector<uint8_t> colour_map(const Bytes& iff) {
    // Held as a string only to search for the chunk name; zero bytes in the file do not stop the
    // search. The file must contain a CMAP chunk, as the offset found is used unchecked.
    const std::string text(iff.begin(), iff.end());
    const size_t at = text.find("CMAP");
    // The chunk length is four bytes, high byte first, after the name. Its low two bytes are
    // enough, since 256 colours take 768 = 0x0300 bytes.
    const size_t length = size_t(iff[at + 6] << 8 | iff[at + 7]);
    return {iff.begin() + ptrdiff_t(at + 8), iff.begin() + ptrdiff_t(at + 8 + length)};
}

TEST_F(PictureReader, FourColourIffTakesPlaneZeroAsTheHighBitAndShowsCgaColours) {
    const Bytes file = encode("ppmtoilbm", "ppmtoilbm IN > OUT", 4, "x.iff");
    SKIP_WITHOUT_TOOL();
    auto picture = decode(graphics::source_format::iff, file, VideoAdapter::ega);
    EXPECT_TRUE(std::equal(graphics::cga_palette.begin(), graphics::cga_palette.end(), picture->palette.begin()));
    // The encoder writes plane 0 as the low bit: its colour k shows as the swapped bits.
    const auto cmap = colour_map(file);
    // Three components for each of four colours, rearranged into the order in which the reader
    // numbers them.
    std::vector<uint8_t> swapped(12);
    // Exchanges the two bits of each index: colour 1 moves to 2 and colour 2 to 1, while 0 and 3
    // stay in place.
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 3; ++c) swapped[size_t(3 * ((k >> 1) | (k & 1) << 1) + c)] = cmap[size_t(3 * k + c)];
    EXPECT_EQ(picture_test::wrong_colours(*picture, Reference(4), swapped.data()), 0);
}

TEST_F(PictureReader, IffPlaneCountsOtherThanTwoFourOrEightAreRefused) {
    const Bytes file = encode("ppmtoilbm", "ppmtoilbm IN > OUT", 16, "x.iff");
    SKIP_WITHOUT_TOOL();
    // These include counts next to the accepted 2, 4 and 8, and 24, the depth of a true-colour
    // picture.
    for (uint8_t planes : {1, 3, 5, 6, 7, 24}) {
        Bytes changed = file;
        // The plane count follows 12 bytes of file header, 8 of chunk header and 8 of size and
        // position, given that the bitmap header is the first chunk.
        changed[28] = planes;
        int result = 0;
        auto picture = decode(graphics::source_format::iff, changed, VideoAdapter::ega, &result);
        EXPECT_EQ(result, -3) << int(planes);
        EXPECT_EQ(picture->colour_count, 0);
    }
}

}  // namespace
