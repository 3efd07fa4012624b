// iff_reader.cpp: the chunk walk, the colour map and the (ByteRun1-packed) body.
//
// Damaged files: the walk ends at the end of the file whatever the chunk lengths say,
// and offsets are counted wide enough not to wrap. A ByteRun1 run that crosses the end
// of a 40-byte plane row is clipped there (its surplus bytes are read and dropped). A
// body cut short reads FFh for every missing byte, so the rows still come to 200 and
// nothing is written outside the row buffer or the picture.
#include "graphics/iff_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace graphics {
namespace {

constexpr int plane_row_bytes = 40;
constexpr int max_planes = 8 + 1;  // eight colour planes and a mask plane
constexpr uint8_t mask_plane = 1;  // BMHD masking: a mask plane follows the colour planes

uint32_t big32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

bool is_id(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// One plane row of 40 bytes, stored or packed with ByteRun1.
void read_plane_row(ByteSource& source, bool packed, uint8_t* out) {
    if (!packed) {
        source.read(std::span<uint8_t>(out, plane_row_bytes));
        return;
    }
    int filled = 0;
    while (filled < plane_row_bytes) {
        const int8_t control = static_cast<int8_t>(uint8_t(source.next_byte()));
        if (control >= 0) {
            for (int i = 0; i <= control; ++i) {
                const uint8_t byte = uint8_t(source.next_byte());
                if (filled < plane_row_bytes) out[filled++] = byte;
            }
        } else if (control != -128) {
            const uint8_t byte = uint8_t(source.next_byte());
            for (int i = 0; i < 1 - control && filled < plane_row_bytes; ++i) out[filled++] = byte;
        }
    }
}

struct BodyFormat {
    int planes = 0;
    bool packed = false;
    bool masked = false;
};

void decode_body(ByteSource& source, const BodyFormat& format, Picture& target) {
    std::array<uint8_t, max_planes * plane_row_bytes> row{};
    const int planes_read = format.planes + (format.masked ? 1 : 0);
    for (int y = 0; y < picture_height; ++y) {
        for (int k = 0; k < planes_read; ++k) read_plane_row(source, format.packed, row.data() + k * plane_row_bytes);
        uint8_t* pixels = target.pixels.data() + size_t(y) * picture_width;
        for (int i = 0; i < plane_row_bytes; ++i) {
            for (int j = 0; j < 8; ++j) {
                auto bit = [&](int plane) { return (row[size_t(plane * plane_row_bytes + i)] >> (7 - j)) & 1; };
                uint8_t pixel = 0;
                if (format.planes == 2) {
                    pixel = uint8_t(bit(0) << 1 | bit(1));  // plane 0 is the high bit here
                } else {
                    for (int k = 0; k < format.planes; ++k) pixel |= uint8_t(bit(k) << k);
                }
                pixels[8 * i + j] = pixel;
            }
        }
    }
}

}  // namespace

int decode_iff(FileHeader header, ByteSource& source, Picture& target, VideoAdapter adapter) {
    const int planes = header[28];
    if (planes != 2 && planes != 4 && planes != 8) return -3;
    const uint16_t colours = uint16_t(1 << planes);
    target.colour_count = colours;
    BodyFormat body{planes, header[30] != 0, header[29] == mask_plane};

    std::array<uint8_t, palette_bytes> colour_map{};
    std::array<uint8_t, 12> form{};
    if (source.read(form) < form.size()) return 0;
    const int64_t form_length = big32(&form[4]);

    int64_t offset = 0;
    while (offset < form_length - 12) {
        std::array<uint8_t, 8> chunk{};
        if (source.read(chunk) < chunk.size()) break;
        const int64_t length = big32(&chunk[4]);
        const int64_t padded = length + (length & 1);
        if (is_id(chunk.data(), "BMHD")) {
            std::array<uint8_t, 20> bmhd{};
            source.read(bmhd);
            body.masked = bmhd[9] == mask_plane;
            body.packed = bmhd[10] != 0;
            source.skip(uint64_t(std::max<int64_t>(padded - 20, 0)));
        } else if (is_id(chunk.data(), "CMAP")) {
            const int64_t wanted = 3 * int64_t(colours);
            const int64_t taken = std::min(length, wanted);
            source.read(std::span(colour_map).first(size_t(taken)));
            source.skip(uint64_t(padded - taken));
            target.palette = colour_map;
            // Four-colour pictures always show the CGA colours.
            if (colours == 4) {
                target.palette.fill(0);
                std::copy(cga_palette.begin(), cga_palette.end(), target.palette.begin());
            }
            if (adapter == VideoAdapter::vga) palette_to_dac(target);
        } else if (is_id(chunk.data(), "BODY")) {
            decode_body(source, body, target);
            break;
        } else if (!source.skip(uint64_t(padded))) {
            break;
        }
        offset += padded + 8;
    }
    target.width = picture_width;
    target.height = picture_height;
    return 0;
}

}  // namespace graphics
