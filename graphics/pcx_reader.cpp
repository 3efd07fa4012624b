// pcx_reader.cpp: PCX run-length data decoded line by line in the layout the header
// announces.
//
// A truncated file: past the end every byte counts as FFh (a run of 63 FFh bytes), so
// the missing lines come out filled with FFh and the decoding still stops after 200
// lines. Runs are cut at the end of the picture; nothing is written outside the line
// buffer or the picture.
#include "graphics/pcx_reader.h"

#include <algorithm>
#include <array>

namespace graphics {
namespace {

constexpr uint8_t palette_marker = 0x0C;

enum class Layout : uint8_t { bytes_256, planes_16, nibbles_16, pairs_4, planes_4 };

struct LayoutInfo {
    Layout layout;
    uint8_t bits_per_pixel;
    uint8_t planes;
    uint16_t colours;
    uint16_t plane_bytes;  // bytes of one plane of a 320-pixel line
};

constexpr std::array<LayoutInfo, 5> layouts = {{
    {Layout::bytes_256, 8, 1, 256, 320},
    {Layout::planes_16, 1, 4, 16, 40},
    {Layout::nibbles_16, 4, 1, 16, 160},
    {Layout::pairs_4, 2, 1, 4, 80},
    {Layout::planes_4, 1, 2, 4, 40},
}};

constexpr size_t max_line_bytes = 4 * 2 * 320;

const LayoutInfo* find_layout(uint8_t bits_per_pixel, uint8_t planes) {
    for (const LayoutInfo& info : layouts)
        if (info.bits_per_pixel == bits_per_pixel && info.planes == planes) return &info;
    return nullptr;
}

// The run-length stream: C0h + count, then the byte to repeat; any other byte once.
class RunDecoder {
public:
    explicit RunDecoder(ByteSource& source) : source_(source) {}

    uint8_t next() {
        while (repeat_ == 0) {
            const uint8_t byte = uint8_t(source_.next_byte());  // the end marker -1 is FFh
            if ((byte & 0xC0) != 0xC0) return byte;
            repeat_ = byte & 0x3F;
            value_ = uint8_t(source_.next_byte());
        }
        --repeat_;
        return value_;
    }

private:
    ByteSource& source_;
    int repeat_ = 0;
    uint8_t value_ = 0;
};

void convert_line(const LayoutInfo& info, const uint8_t* line, size_t plane_stride, uint8_t* pixels) {
    switch (info.layout) {
        case Layout::bytes_256:
            std::copy_n(line, picture_width, pixels);
            break;
        case Layout::nibbles_16:
            for (int i = 0; i < 160; ++i) {
                pixels[2 * i] = line[i] >> 4;
                pixels[2 * i + 1] = line[i] & 0x0F;
            }
            break;
        case Layout::pairs_4:
            for (int i = 0; i < 80; ++i)
                for (int j = 0; j < 4; ++j) pixels[4 * i + j] = (line[i] >> (6 - 2 * j)) & 3;
            break;
        case Layout::planes_16:
        case Layout::planes_4:
            for (int i = 0; i < 40; ++i) {
                for (int j = 0; j < 8; ++j) {
                    uint8_t pixel = 0;
                    for (int k = 0; k < info.planes; ++k)
                        pixel |= uint8_t(((line[size_t(k) * plane_stride + size_t(i)] >> (7 - j)) & 1) << k);
                    pixels[8 * i + j] = pixel;
                }
            }
            break;
    }
}

}  // namespace

int decode_pcx(FileHeader header, ByteSource& source, Picture& target, VideoAdapter adapter) {
    const LayoutInfo* info = find_layout(header[3], header[65]);
    if (info == nullptr) return -3;
    const bool vga = adapter == VideoAdapter::vga;
    target.colour_count = info->colours;
    target.palette.fill(0);
    std::copy_n(header.begin() + 16, 48, target.palette.begin());
    if (info->colours == 4) {
        // Four-colour pictures always show the CGA colours.
        target.palette.fill(0);
        std::copy(cga_palette.begin(), cga_palette.end(), target.palette.begin());
    }
    if (vga && info->colours != 256) palette_to_dac(target);

    // Lines may be padded beyond the plane's bytes; a field outside the sensible range
    // is taken as unset, as older writers left it.
    const uint16_t announced = uint16_t(header[66] | header[67] << 8);
    const size_t plane_stride =
        (announced >= info->plane_bytes && announced <= 2 * info->plane_bytes) ? announced : info->plane_bytes;
    const size_t line_bytes = plane_stride * info->planes;

    source.skip(header_bytes);
    RunDecoder runs(source);
    std::array<uint8_t, max_line_bytes> line{};
    for (int y = 0; y < picture_height; ++y) {
        for (size_t i = 0; i < line_bytes; ++i) line[i] = runs.next();
        convert_line(*info, line.data(), plane_stride, target.pixels.data() + size_t(y) * picture_width);
    }

    if (info->colours == 256) {
        const int marker = source.next_byte();
        source.read(target.palette);
        if (vga && marker == palette_marker) palette_to_dac(target);
    }
    target.width = picture_width;
    target.height = picture_height;
    return 0;
}

}  // namespace graphics
