// picture_damage_test.cpp: hand-made GIF, PCX and IFF streams for the decoders' edge
// cases, and damaged files of every kind, which must end without reading or writing
// outside any buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

#include "graphics/gif_reader.h"
#include "graphics/iff_reader.h"
#include "graphics/pcx_reader.h"
#include "picture_files.h"

namespace {

using graphics::MemoryByteSource;
using graphics::Picture;
using graphics::VideoAdapter;
using picture_test::Bytes;

// Low byte first, as GIF stores its sizes: 320 becomes 40h, 01h.
void put16(Bytes& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
// High byte first, as IFF stores its chunk lengths.
void put32be(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}
// The terminating zero is left out, since signatures and chunk names are stored without one.
void put_text(Bytes& out, const char* text) { out.insert(out.end(), text, text + std::strlen(text)); }

// A GIF87a of a 4-colour global table and one image whose data are `codes` (value,
// width in bits), packed least significant bit first into sub-blocks.
struct Code {
    int value;
    // The builder keeps no string table, so the caller has to widen the codes at the same point as
    // the decoder does, or the two lose step.
    int bits;
};
// The parameters are written unchecked, so a test can ask for an impossible code size. The fixed
// parts put the code size at offset 35 and the first sub-block's length at 36, which the
// truncation test relies on.
Bytes gif(int minimum_bits, const std::vector<Code>& codes, uint8_t descriptor_flags = 0) {
    Bytes out;
    put_text(out, "GIF87a");
    put16(out, 320);
    put16(out, 200);
    // 81h announces a global colour table with size field 1, that is 2^(1 + 1) = 4 entries,
    // matching the loop below.
    out.insert(out.end(), {0x81, 0, 0});
    for (int i = 0; i < 4; ++i) out.insert(out.end(), {uint8_t(i * 80), uint8_t(i * 40), uint8_t(i * 20)});
    out.push_back(0x2C);
    put16(out, 0);
    put16(out, 0);
    put16(out, 320);
    put16(out, 200);
    out.push_back(descriptor_flags);
    out.push_back(uint8_t(minimum_bits));
    Bytes data;
    uint32_t bits = 0;
    int count = 0;
    for (const Code& c : codes) {
        // Fewer than 8 bits are pending here, so even a 12-bit code fits easily. Codes 4, 1 and 7
        // of 3 bits give 4 + 8 + 448 = 1CCh: byte CCh goes out and one bit waits. A value wider
        // than its stated bits would spoil the next code.
        bits |= uint32_t(c.value) << count;
        count += c.bits;
        while (count >= 8) {
            data.push_back(uint8_t(bits));
            bits >>= 8;
            count -= 8;
        }
    }
    // The last bits go out in a byte of their own, with zeros above them.
    if (count > 0) data.push_back(uint8_t(bits));
    // A sub-block's length is a single byte, so data are cut into pieces of at most 255. Length 0
    // is kept for the terminator written after the loop.
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t n = std::min<size_t>(255, data.size() - at);
        out.push_back(uint8_t(n));
        out.insert(out.end(), data.begin() + ptrdiff_t(at), data.begin() + ptrdiff_t(at + n));
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

// The tests' four-colour streams hold only the values 0 to 3, so a pixel that is still 9 was never
// written. A result of 0 is expected even for broken data, because decoding then keeps what it has
// so far.
std::unique_ptr<Picture> decode_gif(const Bytes& file) {
    auto picture = std::make_unique<Picture>();
    picture->pixels.fill(9);  // what was there before
    MemoryByteSource source(file);
    EXPECT_EQ(graphics::decode_gif(source, *picture, VideoAdapter::ega), 0);
    return picture;
}

// Code 1 gives pixel 1 and code 6 gives pixels 0 and 1. Code 6 also fills entry 7, the last that 3
// bits can name, so the end code is sent in 4 bits.
TEST(PictureDamage, GifFirstCodeWithoutClearStartsFromAnEmptyString) {
    // Minimum size 2: clear 4, end 5, first free 6. Code 1 adds entry 6 = "0" + "1".
    auto picture = decode_gif(gif(2, {{1, 3}, {6, 3}, {5, 4}}));
    EXPECT_EQ(picture->pixels[0], 1);
    EXPECT_EQ(picture->pixels[1], 0);
    EXPECT_EQ(picture->pixels[2], 1);
    EXPECT_EQ(picture->pixels[3], 9);  // the partly filled row keeps the rest
}

TEST(PictureDamage, GifKeepsDecodingWithAFullTableAtTwelveBits) {
    std::vector<Code> codes = {{4, 3}};
    std::vector<uint8_t> expected;
    // These three follow the decoder's table after the clear: the current code width, the first
    // value too large for it, and the next free entry.
    int bits = 3, top = 8, next_free = 6;
    std::vector<uint8_t> literals;
    for (int i = 0; i < 4600; ++i) {
        // Literals stay below 4, so none of them can be taken for the clear code 4 or the end code
        // 5.
        const int literal = (i * 7 + i / 5) % 4;
        codes.push_back({literal, bits});
        literals.push_back(uint8_t(literal));
        expected.push_back(uint8_t(literal));
        // The first literal after a clear has no predecessor and adds no entry. Each later one
        // adds one until the table is full.
        if (i > 0 && next_free < top) ++next_free;
        // The third literal brings next_free to 8, so the fourth is sent in 4 bits. At 12 bits the
        // width stays, and next_free stops at 4096.
        if (next_free >= top && bits < 12) {
            top <<= 1;
            ++bits;
        }
    }
    ASSERT_EQ(next_free, 4096);
    // Entry 6 + t holds literals t and t + 1 (t counted from the first after the clear).
    codes.push_back({4095, 12});
    // Code 4095 is entry 6 + 4089, hence literals 4089 and 4090. It shows that the last slot was
    // filled and that the literals sent afterwards did not overwrite it.
    expected.push_back(literals[4089]);
    expected.push_back(literals[4090]);
    codes.push_back({5, 12});
    auto picture = decode_gif(gif(2, codes));
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(picture->pixels[i], expected[i]) << i;
    EXPECT_EQ(picture->pixels[expected.size()], 9);
}

TEST(PictureDamage, GifCodeBeyondTheTableEndsDecoding) {
    // After the clear and one literal the next free slot is 6: code 7 cannot have been sent.
    auto picture = decode_gif(gif(2, {{4, 3}, {1, 3}, {7, 3}, {1, 3}, {5, 3}}));
    EXPECT_EQ(picture->pixels[0], 1);
    // The literal 1 that follows the bad code would have landed here had decoding gone on.
    EXPECT_EQ(picture->pixels[1], 9);
}

TEST(PictureDamage, GifSubBlockCutShortEndsDecodingBeforeIt) {
    // Clear and literal 1, 3 bits each: the first sub-block of 255 bytes holds 340 pairs.
    std::vector<Code> codes;
    // A clear before each literal keeps the table empty and the codes at 3 bits. The 400 pairs
    // make 2400 bits, which is 300 bytes in sub-blocks of 255 and 45.
    for (int i = 0; i < 400; ++i) codes.insert(codes.end(), {{4, 3}, {1, 3}});
    Bytes file = gif(2, codes);
    ASSERT_EQ(file[36], 255);
    file.resize(36 + 1 + 255 + 1 + 10);  // the second sub-block ends after 10 of its 45 bytes
    auto picture = decode_gif(file);
    // The 10 bytes that remain of the second sub-block could give 13 more pixels, but an
    // incomplete sub-block is dropped whole: 255 * 8 / 6 = 340.
    EXPECT_EQ(std::count(picture->pixels.begin(), picture->pixels.begin() + 400, 1), 340);
    EXPECT_EQ(picture->pixels[340], 9);
}

TEST(PictureDamage, GifInterlacedRowsGoToTheirPasses) {
    // One literal per row; rows arrive as 0, 8, .., 192, 4, .., 196, 2, .., 198, 1, .., 199.
    std::vector<int> order;
    // The four passes bring 25, 25, 50 and 100 rows, together the 200 of the picture.
    for (int y = 0; y < 200; y += 8) order.push_back(y);
    for (int y = 4; y < 200; y += 8) order.push_back(y);
    for (int y = 2; y < 200; y += 4) order.push_back(y);
    for (int y = 1; y < 200; y += 2) order.push_back(y);
    std::vector<Code> codes;
    for (int row : order) {
        for (int x = 0; x < 320; ++x) {
            codes.push_back({4, 3});  // clear before every pixel keeps the code size at 3
            codes.push_back({row % 4, 3});
        }
    }
    // Pixels beyond the fourth pass go nowhere.
    for (int x = 0; x < 700; ++x) codes.insert(codes.end(), {{4, 3}, {3, 3}});
    codes.push_back({5, 3});
    // Bit 40h of the image descriptor marks the rows as interlaced.
    auto picture = decode_gif(gif(2, codes, 0x40));
    // A row has a single colour, so one column is enough. Surplus pixels of colour 3 that wrapped
    // round to the top would show in row 0, which must be 0.
    for (int y = 0; y < 200; ++y) ASSERT_EQ(picture->pixels[size_t(y * 320 + 17)], y % 4) << y;
}

TEST(PictureDamage, GifMinimumCodeSizeOutOfRangeChangesNothing) {
    for (int minimum : {0, 12, 200}) {
        // A minimum size of 12 would need 13-bit codes from the start, beyond GIF's limit of 12.
        auto picture = decode_gif(gif(minimum, {{0, 8}, {0, 8}}));
        EXPECT_EQ(picture->pixels[0], 9) << minimum;
    }
}

// A PCX file of 1-bit planes or 8-bit bytes, with its data run-length coded byte by byte.
Bytes pcx(uint8_t bits, uint8_t planes, uint16_t plane_bytes, const Bytes& data) {
    Bytes out(128, 0);
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = bits;
    // The right and bottom edges are inclusive, 013Fh = 319 and C7h = 199, and the left and top
    // stay zero, which makes 320 x 200.
    out[8] = 0x3F;
    out[9] = 1;
    out[10] = 0xC7;
    out[65] = planes;
    out[66] = uint8_t(plane_bytes);
    out[67] = uint8_t(plane_bytes >> 8);
    // The header's 16-colour palette is a ramp, so each of its bytes can be told by value. The
    // last is 47 * 5 = 235.
    for (int i = 0; i < 48; ++i) out[size_t(16 + i)] = uint8_t(i * 5);
    for (uint8_t b : data) {
        // A byte with both top bits set would be read as a run count, so it is sent as a run of
        // one: C3h becomes C1h, C3h.
        if (b >= 0xC0) out.push_back(0xC1);
        out.push_back(b);
    }
    return out;
}

std::unique_ptr<Picture> decode_pcx(const Bytes& file, VideoAdapter adapter = VideoAdapter::ega) {
    auto picture = std::make_unique<Picture>();
    std::array<uint8_t, 128> storage{};
    MemoryByteSource source(file);
    EXPECT_EQ(graphics::decode_pcx(picture_test::header_of(file, storage), source, *picture, adapter), 0);
    return picture;
}

TEST(PictureDamage, TruncatedPcxFillsTheMissingLinesWithFFh) {
    Bytes line(160, 0x00);
    auto picture = decode_pcx(pcx(1, 4, 40, line));  // one line of four planes, then the end
    EXPECT_EQ(picture->pixels[0], 0);
    EXPECT_EQ(picture->pixels[319], 0);
    // Missing FFh bytes set the bit in all four planes, and 1 + 2 + 4 + 8 is colour 15.
    EXPECT_EQ(picture->pixels[320], 15);
    EXPECT_EQ(picture->pixels[63999], 15);
    auto bytes = decode_pcx(pcx(8, 1, 320, Bytes(1000, 0x05)), VideoAdapter::vga);
    EXPECT_EQ(bytes->pixels[999], 5);
    // With one byte per pixel the fill starts exactly where the data stop, here in the middle of a
    // line (3 * 320 + 40).
    EXPECT_EQ(bytes->pixels[1000], 0xFF);
    EXPECT_EQ(bytes->palette[767], 0xFF);  // no marker: stored as read
}

TEST(PictureDamage, PcxSixteenColoursTakeTheHeaderPaletteAndSixBitsOnVga) {
    auto picture = decode_pcx(pcx(1, 4, 40, Bytes(32000, 0)), VideoAdapter::vga);
    // Byte 47 is the last of the 16 header colours. The VGA takes six bits per component, so 235
    // becomes 58.
    EXPECT_EQ(picture->palette[47], uint8_t((47 * 5) >> 2));
    EXPECT_EQ(picture->palette[48], 0);
}

TEST(PictureDamage, PcxPaddedLinesSkipThePadding) {
    // 16 colours, 1 bit x 4 planes, 42 bytes a plane: plane 0 all ones, the rest zero.
    Bytes line;
    // Only 40 of a plane's 42 bytes are visible. The two AAh bytes would shift the planes or add
    // other colours if they were taken for pixels.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 42; ++i) line.push_back(k == 0 && i < 40 ? 0xFF : (i >= 40 ? 0xAA : 0x00));
    Bytes data;
    for (int y = 0; y < 200; ++y) data.insert(data.end(), line.begin(), line.end());
    auto picture = decode_pcx(pcx(1, 4, 42, data));
    EXPECT_EQ(std::count(picture->pixels.begin(), picture->pixels.end(), 1), 64000);
}

struct Chunk {
    // The name is written as it stands, without padding, so it must be exactly four characters.
    const char* id;
    Bytes data;
};

Bytes bmhd(uint8_t planes, uint8_t compression) {
    Bytes b;
    // The fields are big-endian: 0140h by 00C8h is 320 x 200. Planes are at offset 8, masking at 9
    // and compression at 10, where 0 means stored and 1 packed.
    b.insert(b.end(), {0x01, 0x40, 0x00, 0xC8, 0, 0, 0, 0, planes, 0, compression, 0, 0, 0, 10, 11, 0x01, 0x40, 0x00, 0xC8});
    return b;
}

// A negative form_length asks for the true length, which includes the four bytes of ILBM. The
// 64-bit type leaves room for this as well as for any 32-bit length a test wants to claim.
Bytes iff(const std::vector<Chunk>& chunks, int64_t form_length = -1) {
    Bytes body;
    for (const Chunk& c : chunks) {
        put_text(body, c.id);
        put32be(body, uint32_t(c.data.size()));
        body.insert(body.end(), c.data.begin(), c.data.end());
        // Chunks start at even offsets. The pad byte is not counted in the chunk's own length.
        if (c.data.size() % 2) body.push_back(0);
    }
    Bytes out;
    put_text(out, "FORM");
    put32be(out, form_length < 0 ? uint32_t(body.size() + 4) : uint32_t(form_length));
    put_text(out, "ILBM");
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::unique_ptr<Picture> decode_iff(const Bytes& file) {
    auto picture = std::make_unique<Picture>();
    // Both fills mark what the decoder leaves alone: 9 for pixels, 11h for a palette without a
    // colour map.
    picture->pixels.fill(9);
    picture->palette.fill(0x11);
    std::array<uint8_t, 128> storage{};
    MemoryByteSource source(file);
    EXPECT_EQ(graphics::decode_iff(picture_test::header_of(file, storage), source, *picture, VideoAdapter::ega), 0);
    return picture;
}

// 200 rows of `planes` plane rows, each plane row packed as one repeat run of `fill(k)`.
Bytes packed_body(int planes, const std::function<uint8_t(int)>& fill, bool no_ops = false) {
    Bytes out;
    for (int y = 0; y < 200; ++y)
        for (int k = 0; k < planes; ++k) {
            // 80h is the code that produces nothing. The decoder has to pass over it before and
            // between runs without losing its place in the row.
            if (no_ops) out.push_back(0x80);
            // A negative count -n repeats the next byte n + 1 times, so -19 gives 20. With the 20
            // literal bytes below this makes the 40 bytes of a 320-pixel plane row.
            out.insert(out.end(), {uint8_t(-19), fill(k)});  // 20 bytes
            if (no_ops) out.push_back(0x80);
            out.push_back(19);                               // 20 literal bytes
            for (int i = 0; i < 20; ++i) out.push_back(fill(k));
        }
    return out;
}

TEST(PictureDamage, IffByteRunNoOpsAndOddChunksChangeNothing) {
    auto plain = decode_iff(iff({{"BMHD", bmhd(4, 1)}, {"BODY", packed_body(4, [](int k) { return k == 1 ? 0xFF : 0; })}}));
    // Only plane 1 is set, which is bit value 2.
    EXPECT_EQ(std::count(plain->pixels.begin(), plain->pixels.end(), 2), 64000);
    // The three-byte chunk is followed by a pad byte. A walk that forgot it would look for the
    // next name one byte too early and miss the picture data.
    auto with_extras = decode_iff(iff({{"BMHD", bmhd(4, 1)},
                                       {"ANNO", Bytes{'a', 'b', 'c'}},
                                       {"BODY", packed_body(4, [](int k) { return k == 1 ? 0xFF : 0; }, true)}}));
    EXPECT_EQ(with_extras->pixels, plain->pixels);
    EXPECT_EQ(plain->palette[0], 0x11);  // no colour map: the palette stays
}

TEST(PictureDamage, IffMaskPlaneIsReadPastAndDropped) {
    const auto colour = [](int k) { return k == 2 ? 0xFF : k == 4 ? 0x3C : 0; };  // plane 4 is the mask
    Bytes masked_header = bmhd(4, 1);
    // Masking 1 adds a fifth plane row to each row without raising the plane count of 4. Left
    // unread it would shift all later planes, and used as colour it would add 16 to some pixels.
    masked_header[9] = 1;
    auto masked = decode_iff(iff({{"BMHD", masked_header}, {"BODY", packed_body(5, colour)}}));
    EXPECT_EQ(std::count(masked->pixels.begin(), masked->pixels.end(), 4), 64000);
}

TEST(PictureDamage, FourColourIffPlaneZeroIsTheHighBit) {
    auto plane0 = decode_iff(iff({{"BMHD", bmhd(2, 1)}, {"BODY", packed_body(2, [](int k) { return k == 0 ? 0xFF : 0; })}}));
    // With two planes the order is reversed: plane 0 counts 2 and plane 1 counts 1, whereas in the
    // four-plane tests plane k counts 2^k.
    EXPECT_EQ(plane0->pixels[1234], 2);
    auto plane1 = decode_iff(iff({{"BMHD", bmhd(2, 0)}, {"BODY", Bytes(16000, 0)}}));
    EXPECT_EQ(plane1->pixels[1234], 0);
    Bytes stored;
    // Uncompressed data alternate the planes within each row, 40 bytes apiece, so the body is 200
    // * 2 * 40 = 16000 bytes.
    for (int y = 0; y < 200; ++y) {
        stored.insert(stored.end(), 40, 0x00);
        stored.insert(stored.end(), 40, 0xFF);
    }
    auto plane1_only = decode_iff(iff({{"BMHD", bmhd(2, 0)}, {"BODY", stored}}));
    EXPECT_EQ(plane1_only->pixels[63999], 1);
}

TEST(PictureDamage, IffRunAcrossAPlaneRowIsClipped) {
    Bytes body;
    for (int y = 0; y < 200; ++y)
        for (int k = 0; k < 4; ++k) body.insert(body.end(), {uint8_t(-63), 0x0F});  // 64 bytes for a 40-byte row
    auto picture = decode_iff(iff({{"BMHD", bmhd(4, 1)}, {"BODY", body}}));
    // 0Fh leaves the first four pixels of each eight clear and sets the other four, in all planes
    // alike. The 24 bytes beyond the row are discarded.
    EXPECT_EQ(picture->pixels[4], 15);
    EXPECT_EQ(picture->pixels[0], 0);
    EXPECT_EQ(picture->pixels[63999], 15);
}

TEST(PictureDamage, IffChunkLengthsPastTheEndEndTheWalk) {
    Bytes file = iff({{"BMHD", bmhd(8, 1)}, {"JUNK", Bytes(6, 0)}});
    // The last 10 bytes are the chunk's length and its 6 data bytes, so this and the next line
    // turn the length into FFFF0006h.
    file[file.size() - 10] = 0xFF;  // the JUNK chunk claims almost 4 GB
    file[file.size() - 9] = 0xFF;
    auto picture = decode_iff(file);
    EXPECT_EQ(picture->pixels[0], 9);
    // A form length of 0 ends the walk before the first chunk, so even the picture data that are
    // present go unused.
    auto no_form = decode_iff(iff({{"BMHD", bmhd(8, 1)}, {"BODY", Bytes(100, 0)}}, 0));
    EXPECT_EQ(no_form->pixels[0], 9);
    // Here the form claims far more than the file holds, and the walk has to stop at the end of
    // the data instead.
    auto huge_form = decode_iff(iff({{"BMHD", bmhd(8, 1)}}, 0xFFFFFFFF));
    EXPECT_EQ(huge_form->pixels[0], 9);
}

// Random damage to valid files of each format. A damaged picture may show anything,
// but what the reader leaves is still bound: its answer (GIF always 0, PCX and IFF 0,
// or -3 with the picture untouched), a colour count its format has, pixels a PCX or
// IFF of that depth can hold (a GIF's codes may name more colours than its table
// has), and on VGA a palette of six-bit DAC values, except a 256-colour PCX whose
// palette marker is gone, which keeps its bytes.
TEST(PictureDamage, RandomlyDamagedFilesStillGiveWhatTheFormatAllows) {
    std::vector<Code> codes = {{256, 9}};
    for (int i = 0; i < 3000; ++i) codes.push_back({(i * 31) % 256, 9});
    using Decode = int (*)(graphics::FileHeader, MemoryByteSource&, Picture&);
    const Decode as_gif = [](graphics::FileHeader, MemoryByteSource& source, Picture& picture) {
        return graphics::decode_gif(source, picture, VideoAdapter::vga);
    };
    const Decode as_pcx = [](graphics::FileHeader header, MemoryByteSource& source, Picture& picture) {
        return graphics::decode_pcx(header, source, picture, VideoAdapter::vga);
    };
    const Decode as_iff = [](graphics::FileHeader header, MemoryByteSource& source, Picture& picture) {
        return graphics::decode_iff(header, source, picture, VideoAdapter::vga);
    };
    struct Sample {
        const char* what;
        Bytes file;
        Decode decode;
        bool planar;  // PCX or IFF: pixels stay below the colour count
    };
    const auto ramp = [](int k) { return uint8_t(k * 37); };
    const Sample samples[] = {
        {"GIF", gif(8, codes), as_gif, false},
        {"PCX 256", pcx(8, 1, 320, Bytes(64000, 0xC3)), as_pcx, true},
        {"PCX 16", pcx(1, 4, 40, Bytes(32000, 0x5A)), as_pcx, true},
        {"PCX 4", pcx(2, 1, 80, Bytes(16000, 0xE4)), as_pcx, true},
        {"IFF 256", iff({{"BMHD", bmhd(8, 1)}, {"CMAP", Bytes(768, 0x40)}, {"BODY", packed_body(8, ramp)}}), as_iff, true},
        {"IFF 16", iff({{"BMHD", bmhd(4, 1)}, {"CMAP", Bytes(48, 0xF0)}, {"BODY", packed_body(4, ramp)}}), as_iff, true},
    };
    std::mt19937 random(12345);
    for (const Sample& sample : samples) {
        for (int round = 0; round < 60; ++round) {
            Bytes damaged = sample.file;
            const int changes = 1 + int(random() % 40);
            for (int c = 0; c < changes; ++c) damaged[random() % damaged.size()] = uint8_t(random());
            if (round % 3 == 0) damaged.resize(random() % damaged.size());
            damaged.resize(std::max<size_t>(damaged.size(), 1));
            auto picture = std::make_unique<Picture>();
            picture->pixels.fill(0xEE);
            const auto before = std::make_unique<Picture>(*picture);
            std::array<uint8_t, 128> storage{};
            const auto header = picture_test::header_of(damaged, storage);
            MemoryByteSource source(damaged);
            const int answer = sample.decode(header, source, *picture);
            const std::string where = std::string(sample.what) + " round " + std::to_string(round);

            if (answer == -3 && sample.planar) {
                EXPECT_EQ(picture->pixels, before->pixels) << where;
                EXPECT_EQ(picture->palette, before->palette) << where;
                continue;
            }
            ASSERT_EQ(answer, 0) << where;
            const uint16_t count = picture->colour_count;
            if (sample.planar) EXPECT_TRUE(count == 4 || count == 16 || count == 256) << where << ": " << count;
            else EXPECT_TRUE(count >= 2 && count <= 256) << where << ": " << count;
            const bool gone_marker = sample.decode == as_pcx && count == 256;
            if (!gone_marker) {
                const uint8_t brightest = *std::max_element(picture->palette.begin(), picture->palette.end());
                EXPECT_LT(brightest, 64) << where;
            }
            if (sample.planar && count < 256 && picture->pixels != before->pixels) {
                const uint8_t widest = *std::max_element(picture->pixels.begin(), picture->pixels.end());
                EXPECT_LT(widest, count) << where;
            }
        }
    }
}

}  // namespace
