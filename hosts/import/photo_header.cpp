// photo_header.cpp: reads the size and EXIF orientation from the headers of PNG,
// JPEG, WebP, BMP, TIFF and GIF files, every read checked against the file's end.
#include "hosts/import/photo_header.h"

#include <cstdlib>
#include <cstring>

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

std::optional<PhotoHeader> jpeg(const Reader& r) {
    PhotoHeader h{PhotoFormat::jpeg, 0, 0, 1};
    for (size_t at = 2; r.has(at, 4);) {
        if (r.u8(at) != 0xFF) return std::nullopt;
        const uint32_t marker = r.u8(at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const size_t length = r.u16(at + 2);
        // The length counts its own two bytes; a smaller one is damage.
        if (length < 2) return std::nullopt;
        // Other data, such as XMP, also uses this marker, so the name is checked too.
        if (marker == 0xE1 && r.is(at + 4, "Exif")) h.orientation = orientation_in(r.from(at + 4, length - 2));
        // C4, C8 and CC lie within the range of frame markers but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (!r.has(at + 4, 5)) return std::nullopt;
            // One byte of sample precision comes first, then the height before the width.
            h.height = int(r.u16(at + 5));
            h.width = int(r.u16(at + 7));
            return h;
        }
        if (marker == 0xDA) break;  // image data before any frame header
        at += 2 + length;
    }
    return std::nullopt;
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
    // The oldest header is 12 bytes long and has 16-bit sizes.
    if (le.u32(14) == 12) return PhotoHeader{PhotoFormat::bmp, int(le.u16(18)), int(le.u16(20)), 1};
    if (!le.has(14, 16)) return std::nullopt;
    const auto height = int32_t(le.u32(22));  // negative for rows top to bottom
    return PhotoHeader{PhotoFormat::bmp, int32_t(le.u32(18)), height < 0 ? -height : height, 1};
}

std::optional<PhotoHeader> tiff(std::span<const uint8_t> bytes) {
    const auto w = tiff_tag(bytes, width_tag);
    const auto h = tiff_tag(bytes, length_tag);
    if (!w || !h) return std::nullopt;
    // The orientation tag of a TIFF file is applied by the decoder itself.
    return PhotoHeader{PhotoFormat::tiff, int(*w), int(*h), 1};
}

}  // namespace

// Offsets count from the start of `tiff`, which is why orientation_in cuts off the "Exif" prefix
// first. Each 12-byte entry holds tag, type, count and value, the value at byte 8; a SHORT fills
// the first two bytes of that field in either byte order. The first entry with the tag decides,
// even when its type is not one of the two read here.
std::optional<uint32_t> tiff_tag(std::span<const uint8_t> tiff, uint16_t tag) {
    const Reader probe(tiff);
    const bool big = probe.is(0, "MM");
    if (!big && !probe.is(0, "II")) return std::nullopt;
    const Reader r(tiff, big);
    if (r.u16(2) != 42) return std::nullopt;
    const size_t directory = r.u32(4);
    if (!r.has(directory, 2)) return std::nullopt;
    const size_t entries = r.u16(directory);
    for (size_t i = 0; i < entries; ++i) {
        const size_t at = directory + 2 + 12 * i;
        if (!r.has(at, 12)) return std::nullopt;
        if (r.u16(at) != tag) continue;
        const uint32_t type = r.u16(at + 2);
        if (type == 3) return r.u16(at + 8);
        if (type == 4) return r.u32(at + 8);
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<PhotoHeader> read_photo_header(std::span<const uint8_t> bytes) {
    const Reader r(bytes);
    const Reader le(bytes, false);
    std::optional<PhotoHeader> header;
    if (r.is(0, "\x89PNG\r\n\x1a\n")) header = png(r);
    else if (r.u8(0) == 0xFF && r.u8(1) == 0xD8) header = jpeg(r);
    else if (r.is(0, "RIFF") && r.is(8, "WEBP")) header = webp(le);
    else if (r.is(0, "BM")) header = bmp(le);
    else if (r.is(0, "II*") || r.is(0, "MM")) header = tiff(bytes);
    else if ((r.is(0, "GIF87a") || r.is(0, "GIF89a")) && r.has(6, 4))
        header = PhotoHeader{PhotoFormat::gif, int(le.u16(6)), int(le.u16(8)), 1};
    // Also refuses 32-bit sizes that turned negative when converted to int.
    if (header && (header->width <= 0 || header->height <= 0)) return std::nullopt;
    return header;
}

}  // namespace import
