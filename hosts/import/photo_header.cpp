// photo_header.cpp: reads the size and EXIF orientation from the headers of PNG,
// JPEG, WebP, BMP, TIFF and GIF files, and whether a JPEG, GIF or TIFF file ends
// before its image, every read checked against the file's end.
#include "hosts/import/photo_header.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace import {
namespace {

// Finds a photo's format by its first bytes, then walks that format's chunks, segments or tags
// just far enough to learn size and orientation, without decoding pixels. All reading goes through
// Reader, which fixes the byte order once and answers zero beyond the end, so a parser calls has()
// where a cut-off field must be told from a real zero. EXIF data is itself laid out as TIFF, so
// tiff_tag serves both the TIFF parser and the orientation found inside PNG, JPEG and WebP files.
// Sizes of zero or below are refused in one place, at the end of read_photo_header.
constexpr uint16_t orientation_tag = 0x0112;
constexpr uint16_t width_tag = 256;
constexpr uint16_t length_tag = 257;

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes, bool big_endian = true) : bytes_(bytes), big_(big_endian) {}
    // Comparing n with what is left, rather than at + n with the size, keeps a huge length from
    // wrapping round; the first test keeps the subtraction from doing so.
    bool has(size_t at, size_t n) const { return at <= bytes_.size() && n <= bytes_.size() - at; }
    uint32_t u8(size_t at) const { return has(at, 1) ? bytes_[at] : 0; }
    uint32_t u16(size_t at) const { return big_ ? u8(at) << 8 | u8(at + 1) : u8(at + 1) << 8 | u8(at); }
    uint32_t u32(size_t at) const {
        return big_ ? u16(at) << 16 | u16(at + 2) : u16(at + 2) << 16 | u16(at);
    }
    // strlen sets the length compared, so `text` cannot hold a zero byte.
    bool is(size_t at, const char* text) const {
        const size_t n = std::strlen(text);
        return has(at, n) && std::memcmp(bytes_.data() + at, text, n) == 0;
    }
    // A block that runs past the end gives an empty span, not a shortened one; orientation_in then
    // answers 1.
    std::span<const uint8_t> from(size_t at, size_t n) const {
        return has(at, n) ? bytes_.subspan(at, n) : std::span<const uint8_t>{};
    }
    size_t size() const { return bytes_.size(); }

private:
    std::span<const uint8_t> bytes_;
    bool big_;
};

int orientation_in(std::span<const uint8_t> exif) {
    // EXIF blocks begin "Exif\0\0" in JPEG files and in some WebP writers' chunks.
    if (exif.size() >= 6 && std::memcmp(exif.data(), "Exif\0\0", 6) == 0) exif = exif.subspan(6);
    const auto value = tiff_tag(exif, orientation_tag);
    return value && *value >= 1 && *value <= 8 ? int(*value) : 1;
}

std::optional<PhotoHeader> png(const Reader& r) {
    // After the 8 signature bytes come a 4-byte length and the chunk's name, which puts IHDR at
    // 12, the width at 16 and the height at 20.
    if (!r.is(12, "IHDR")) return std::nullopt;
    PhotoHeader h{PhotoFormat::png, int(r.u32(16)), int(r.u32(20)), 1};
    // An eXIf chunk may stand anywhere before the image data.
    for (size_t at = 8; r.has(at, 8);) {
        const size_t length = r.u32(at);
        if (r.is(at + 4, "IDAT") || r.is(at + 4, "IEND")) break;
        if (r.is(at + 4, "eXIf")) h.orientation = orientation_in(r.from(at + 8, length));
        if (length > r.size()) break;
        // The 12 bytes are length, name and checksum: IHDR at 8 with 13 bytes of data leads to the
        // next chunk at 33.
        at += 12 + length;
    }
    return h;
}

// Markers that stand alone, without a length: TEM and the restart markers RST0-RST7
// (decoders skip them wherever they appear).
bool stands_alone(uint32_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

// Past the entropy-coded data that begins at `at`: where the next marker is (stuffed
// zero bytes and restart markers belong to the data), or the end of the bytes.
size_t past_scan_data(std::span<const uint8_t> bytes, size_t at) {
    while (at < bytes.size()) {
        const void* found = std::memchr(bytes.data() + at, 0xFF, bytes.size() - at);
        if (!found) return bytes.size();
        at = size_t(static_cast<const uint8_t*>(found) - bytes.data());
        if (at + 1 >= bytes.size()) return bytes.size();
        const uint8_t next = bytes[at + 1];
        if (next == 0x00 || stands_alone(next)) at += 2;
        else if (next == 0xFF) ++at;  // a fill byte before a marker
        else return at;
    }
    return bytes.size();
}

// The frame header (SOFn) gives the size. The file is whole when its markers and scans
// lead to EOI; decoders show a file that ends sooner with grey below the cut.
std::optional<PhotoHeader> jpeg(const Reader& r, std::span<const uint8_t> bytes) {
    PhotoHeader h{PhotoFormat::jpeg, 0, 0, 1};
    bool framed = false;
    for (size_t at = 2;;) {
        if (!r.has(at, 2)) {
            if (!framed) return std::nullopt;
            h.cut_short = true;
            return h;
        }
        if (r.u8(at) != 0xFF) {
            if (!framed) return std::nullopt;
            ++at;  // stray bytes between segments, which decoders skip
            continue;
        }
        const uint32_t marker = r.u8(at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (stands_alone(marker)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9) {  // EOI
            if (!framed) return std::nullopt;
            return h;
        }
        if (marker == 0xD8) return std::nullopt;  // a second SOI
        if (!r.has(at + 2, 2)) {
            if (!framed) return std::nullopt;
            h.cut_short = true;
            return h;
        }
        const size_t length = r.u16(at + 2);
        if (length < 2) return std::nullopt;
        if (marker == 0xE1 && r.is(at + 4, "Exif")) h.orientation = orientation_in(r.from(at + 4, length - 2));
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && !framed) {
            if (length < 8 || !r.has(at + 4, 5)) return std::nullopt;
            h.height = int(r.u16(at + 5));
            h.width = int(r.u16(at + 7));
            framed = true;
        }
        if (marker == 0xDA) {  // a scan
            if (!framed) return std::nullopt;
            at = past_scan_data(bytes, at + 2 + length);
            continue;
        }
        at += 2 + length;
    }
}

std::optional<PhotoHeader> webp(const Reader& le) {
    PhotoHeader h{PhotoFormat::webp, 0, 0, 1};
    for (size_t at = 12; le.has(at, 8);) {
        const size_t length = le.u32(at + 4);
        const size_t data = at + 8;
        if (le.is(at, "VP8X") && le.has(data, 10)) {
            // Both sizes are stored less one in 24 bits: 319 stands for 320. A size found here is
            // kept, as the image chunks below set one only while the width is still 0.
            h.width = int((le.u16(data + 4) | le.u8(data + 6) << 16) + 1);
            h.height = int((le.u16(data + 7) | le.u8(data + 9) << 16) + 1);
        } else if (le.is(at, "VP8 ") && h.width == 0 && le.has(data, 10)) {
            // The upper two bits of each field are a scaling hint, not part of the size.
            h.width = int(le.u16(data + 6) & 0x3FFF);
            h.height = int(le.u16(data + 8) & 0x3FFF);
        } else if (le.is(at, "VP8L") && h.width == 0 && le.has(data, 5)) {
            const uint32_t bits = le.u32(data + 1);
            h.width = int((bits & 0x3FFF) + 1);
            h.height = int((bits >> 14 & 0x3FFF) + 1);
        } else if (le.is(at, "EXIF")) {
            h.orientation = orientation_in(le.from(data, length));
        }
        if (length > le.size()) break;
        // Chunks are padded to an even length: 5 bytes of data take up 6. The walk goes on past
        // the image data because the EXIF chunk comes after it.
        at = data + length + (length & 1);
    }
    if (h.width == 0) return std::nullopt;
    return h;
}

std::optional<PhotoHeader> bmp(const Reader& le) {
    if (!le.has(14, 12)) return std::nullopt;
    if (le.u32(14) == 12) return PhotoHeader{PhotoFormat::bmp, int(le.u16(18)), int(le.u16(20)), 1};
    if (!le.has(14, 16)) return std::nullopt;
    // Negative for rows top to bottom; -2^31 has no positive counterpart in 32 bits.
    const int64_t height = int32_t(le.u32(22));
    if (height == INT32_MIN) return std::nullopt;
    return PhotoHeader{PhotoFormat::bmp, int32_t(le.u32(18)), int(height < 0 ? -height : height), 1};
}

// The first of the values of a tag of TIFF-structured data, and how many there are:
// where they are and how wide each is.
struct TiffValues {
    size_t at = 0;
    size_t count = 0;
    size_t width = 0;  // 2 for SHORT, 4 for LONG
};

std::optional<TiffValues> tiff_values(const Reader& r, uint16_t tag) {
    const size_t directory = r.u32(4);
    if (!r.has(directory, 2)) return std::nullopt;
    const size_t entries = r.u16(directory);
    for (size_t i = 0; i < entries; ++i) {
        const size_t at = directory + 2 + 12 * i;
        if (!r.has(at, 12)) return std::nullopt;
        if (r.u16(at) != tag) continue;
        const uint32_t type = r.u16(at + 2);
        if (type != 3 && type != 4) return std::nullopt;
        TiffValues values{at + 8, r.u32(at + 4), type == 3 ? 2u : 4u};
        // More than four bytes of values stand elsewhere, where the entry points.
        if (values.count > 4 / values.width) values.at = r.u32(at + 8);
        if (values.count > r.size() || !r.has(values.at, values.count * values.width)) return std::nullopt;
        return values;
    }
    return std::nullopt;
}

uint32_t tiff_value(const Reader& r, const TiffValues& values, size_t i) {
    return values.width == 2 ? r.u16(values.at + 2 * i) : r.u32(values.at + 4 * i);
}

// Whether a strip or tile of the image lies beyond the end of the file (libtiff says
// so only on standard error, and the image comes out with holes).
bool tiff_cut_short(const Reader& r) {
    for (const auto& [offsets_tag, counts_tag] : {std::pair<uint16_t, uint16_t>{273, 279}, {324, 325}}) {
        const auto offsets = tiff_values(r, offsets_tag);
        if (!offsets) continue;
        const auto counts = tiff_values(r, counts_tag);
        for (size_t i = 0; i < offsets->count; ++i) {
            const uint64_t count = counts && i < counts->count ? tiff_value(r, *counts, i) : 1;
            if (!r.has(tiff_value(r, *offsets, i), size_t(count))) return true;
        }
    }
    return false;
}

std::optional<PhotoHeader> tiff(std::span<const uint8_t> bytes) {
    const auto w = tiff_tag(bytes, width_tag);
    const auto h = tiff_tag(bytes, length_tag);
    if (!w || !h) return std::nullopt;
    // The orientation tag of a TIFF file is applied by the decoder itself.
    PhotoHeader header{PhotoFormat::tiff, int(*w), int(*h), 1};
    header.cut_short = tiff_cut_short(Reader(bytes, Reader(bytes).is(0, "MM")));
    return header;
}

constexpr size_t npos = SIZE_MAX;

// Past the data sub-blocks of a GIF that begin at `at`, their terminator included;
// npos when the file ends first.
size_t past_sub_blocks(const Reader& r, size_t at) {
    while (r.has(at, 1)) {
        const size_t n = r.u8(at);
        at += 1 + n;
        if (n == 0) return at;
    }
    return npos;
}

size_t gif_colour_table_bytes(uint32_t flags) { return flags & 0x80 ? size_t(3) << ((flags & 7) + 1) : 0; }

// Decoders make the first frame, of the size its image descriptor gives, whatever the
// logical screen says; browsers lay it on the screen grown to hold it.
std::optional<PhotoHeader> gif(const Reader& le) {
    if (!le.has(6, 7)) return std::nullopt;
    size_t at = 13 + gif_colour_table_bytes(le.u8(10));
    while (le.has(at, 1) && le.u8(at) == 0x21) {  // extensions before the image
        at = past_sub_blocks(le, at + 2);
        if (at == npos) return std::nullopt;
    }
    if (le.u8(at) != 0x2C || !le.has(at, 10)) return std::nullopt;
    PhotoHeader h{PhotoFormat::gif, int(le.u16(at + 5)), int(le.u16(at + 7)), 1};
    h.canvas_width = std::max(int(le.u16(6)), int(le.u16(at + 1)) + h.width);
    h.canvas_height = std::max(int(le.u16(8)), int(le.u16(at + 3)) + h.height);
    at += 10 + gif_colour_table_bytes(le.u8(at + 9)) + 1;  // the descriptor, its colours, the code size
    h.cut_short = past_sub_blocks(le, at) == npos;
    return h;
}

}  // namespace

std::optional<uint32_t> tiff_tag(std::span<const uint8_t> tiff, uint16_t tag) {
    const Reader probe(tiff);
    const bool big = probe.is(0, "MM");
    if (!big && !probe.is(0, "II")) return std::nullopt;
    const Reader r(tiff, big);
    if (r.u16(2) != 42) return std::nullopt;
    const auto values = tiff_values(r, tag);
    if (!values || values->count == 0) return std::nullopt;
    return tiff_value(r, *values, 0);
}

std::optional<PhotoHeader> read_photo_header(std::span<const uint8_t> bytes) {
    const Reader r(bytes);
    const Reader le(bytes, false);
    std::optional<PhotoHeader> header;
    if (r.is(0, "\x89PNG\r\n\x1a\n")) header = png(r);
    else if (r.u8(0) == 0xFF && r.u8(1) == 0xD8) header = jpeg(r, bytes);
    else if (r.is(0, "RIFF") && r.is(8, "WEBP")) header = webp(le);
    else if (r.is(0, "BM")) header = bmp(le);
    else if (r.is(0, "II*") || r.is(0, "MM")) header = tiff(bytes);
    else if (r.is(0, "GIF87a") || r.is(0, "GIF89a")) header = gif(le);
    if (!header || header->width <= 0 || header->height <= 0) return std::nullopt;
    header->canvas_width = std::max(header->canvas_width, header->width);
    header->canvas_height = std::max(header->canvas_height, header->height);
    return header;
}

}  // namespace import
