// photo_shapes.h: photo files built byte by byte in the shapes that once got past the
// import's header check (a GIF frame larger than its screen, a JPEG whose frame header
// hides behind a restart marker, a BMP of height -2^31, files cut short). The photo
// header reader's fuzz seeds start from them and the import's tests read them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace photo_shapes {

using Bytes = std::vector<uint8_t>;

inline void put(Bytes& out, std::initializer_list<int> bytes) {
    for (int b : bytes) out.push_back(uint8_t(b));
}
inline void little16(Bytes& out, int v) { put(out, {v & 0xFF, v >> 8 & 0xFF}); }
inline void little32(Bytes& out, uint32_t v) {
    little16(out, int(v & 0xFFFF));
    little16(out, int(v >> 16));
}
inline void big16(Bytes& out, int v) { put(out, {v >> 8 & 0xFF, v & 0xFF}); }

// A GIF89a of two colours whose logical screen and first frame are the sizes given;
// its one pixel of image data decodes to colour 0. 35 bytes.
inline Bytes gif(int screen_width, int screen_height, int frame_width, int frame_height, int frame_x = 0,
                 int frame_y = 0) {
    Bytes out{'G', 'I', 'F', '8', '9', 'a'};
    little16(out, screen_width);
    little16(out, screen_height);
    put(out, {0x80, 0, 0, 0, 0, 0, 255, 255, 255});  // a global table of two colours
    put(out, {','});
    for (int v : {frame_x, frame_y, frame_width, frame_height}) little16(out, v);
    put(out, {0, 2, 2, 0x44, 0x01, 0, ';'});  // code size 2: clear, 0, end
    return out;
}

// The frame header (SOF0, three components) of a baseline JPEG of this size.
inline void jpeg_frame(Bytes& out, int width, int height) {
    put(out, {0xFF, 0xC0, 0, 17, 8});
    big16(out, height);
    big16(out, width);
    put(out, {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
}

// A scan header and a few bytes of entropy-coded data holding a stuffed FFh and a
// restart marker, and EOI unless `cut`.
inline void jpeg_scan(Bytes& out, bool cut = false) {
    put(out, {0xFF, 0xDA, 0, 12, 3, 1, 0, 2, 0x11, 3, 0x11, 0, 63, 0});
    put(out, {0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56});
    if (!cut) put(out, {0xFF, 0xD9});
}

// EXIF data (big-endian TIFF structure) of one tag: the orientation.
inline Bytes exif(int orientation) {
    Bytes out{'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1};
    big16(out, orientation);
    put(out, {0, 0, 0, 0, 0, 0});
    return out;
}

// A JPEG whose structure is whole: SOI, EXIF data when an orientation is given, the
// frame, a scan, EOI (its tables are left out: only the header reader reads it).
inline Bytes jpeg(int width, int height, bool cut = false, int orientation = 0) {
    Bytes out{0xFF, 0xD8};
    if (orientation != 0) {
        const Bytes data = exif(orientation);
        put(out, {0xFF, 0xE1});
        big16(out, int(data.size()) + 8);
        put(out, {'E', 'x', 'i', 'f', 0, 0});
        out.insert(out.end(), data.begin(), data.end());
    }
    jpeg_frame(out, width, height);
    jpeg_scan(out, cut);
    return out;
}

// A JPEG with RST0 straight after SOI, then an APP0 segment of 65535 bytes and the real
// frame header of `width` x `height`. A reader that takes RST0 for a marker with a
// length reads the APP0 marker as that length and lands on a frame header of 1 x 1
// inside the APP0 data. 64 KiB.
inline Bytes jpeg_frame_behind_restart(int width, int height) {
    Bytes out{0xFF, 0xD8, 0xFF, 0xD0, 0xFF, 0xE0, 0xFF, 0xFF};
    constexpr size_t misread_frame_at = 4 + 0xFFE0;  // where RST0's "length" 0xFFE0 leads
    out.resize(misread_frame_at, 0);
    jpeg_frame(out, 1, 1);
    out.resize(6 + 0xFFFF, 0);  // the end of the APP0 segment
    jpeg_frame(out, width, height);
    jpeg_scan(out);
    return out;
}

// A BMP with a BITMAPINFOHEADER of 4 x `height` pixels of 24 bits (negative heights
// store the rows top to bottom) and the pixel rows of four pixels of height 1.
inline Bytes bmp(int32_t height) {
    Bytes out{'B', 'M'};
    little32(out, 54 + 12);
    little32(out, 0);
    little32(out, 54);
    little32(out, 40);
    little32(out, 4);
    little32(out, uint32_t(height));
    little16(out, 1);
    little16(out, 24);
    for (int i = 0; i < 6; ++i) little32(out, 0);
    out.resize(54 + 12, 0x80);
    return out;
}

// A little-endian TIFF of `width` x 1 pixels of 8-bit grey in one strip of `width`
// bytes; with `cut` the file ends in the middle of the strip.
inline Bytes tiff(int width, bool cut = false) {
    Bytes out{'I', 'I', 42, 0};
    little32(out, 8);
    const struct {
        int tag, type;
        uint32_t value;
    } entries[] = {{256, 3, uint32_t(width)}, {257, 3, 1}, {258, 3, 8}, {259, 3, 1}, {262, 3, 1},
                   {273, 4, 8 + 2 + 9 * 12 + 4}, {277, 3, 1}, {278, 3, 1}, {279, 4, uint32_t(width)}};
    little16(out, int(std::size(entries)));
    for (const auto& e : entries) {
        little16(out, e.tag);
        little16(out, e.type);
        little32(out, 1);
        little32(out, e.value);
    }
    little32(out, 0);  // no further directory
    out.resize(out.size() + size_t(cut ? width / 2 : width), 0x80);
    return out;
}

}  // namespace photo_shapes
