// image_files.cpp: minimal PNG (stored deflate blocks) and WAV writers.
#include "hosts/kit/image_files.h"

#include <array>
#include <fstream>

namespace hosts {
namespace {

// Builds whole PNG and WAV files in memory as byte vectors, then hands them to write_all in one
// write. The PNG writers turn 32-bit pixels into rows led by a filter byte, and write_png_rows
// wraps those rows in a zlib stream of uncompressed blocks and three checksummed chunks. No
// compression library is needed, at the price of files slightly larger than the raw pixels. The
// crc32 here serves the chunks, while the zlib stream carries its own separate Adler-32 sum.
uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting on entry and exit means an earlier result can be passed as `crc` to continue the
    // same checksum over more data.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void put32be(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32be(out, uint32_t(data.size()));
    // The checksum covers the four type letters and the data but not the length, so those two are
    // joined first.
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32be(out, crc32(body.data(), body.size()));
}

bool write_all(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

// A PNG of 8-bit RGB (3 channels) or RGBA (4) rows, each row led by filter byte 0.
bool write_png_rows(const std::string& path, int width, int height, uint8_t channels, const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z{0x78, 0x01};
    // A stored block holds at most 65535 bytes. A 640 x 480 RGB picture has 480 * 1921 = 922080
    // raw bytes, giving 14 full blocks and a last one of 4590. The pos == 0 case gives empty input
    // its one final block.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        // The final-block flag is set on the last block alone; the length and its complement
        // follow, low byte first.
        z.push_back(pos + n >= raw.size() ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
        pos += n;
        if (n == 0) break;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // Adler-32 is stored high byte first, unlike the block lengths above.
    put32be(z, (b << 16) | a);

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    put32be(header, uint32_t(width));
    put32be(header, uint32_t(height));
    const uint8_t colour_type = channels == 4 ? 6 : 2;
    header.insert(header.end(), {8, colour_type, 0, 0, 0});
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return write_all(path, png);
}

}  // namespace

bool write_png(const std::string& path, const machine::Frame& frame) {
    std::vector<uint8_t> raw;
    raw.reserve(size_t(frame.height) * (1 + 3 * size_t(frame.width)));
    for (int y = 0; y < frame.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < frame.width; ++x) {
            const uint32_t p = frame.pixels[size_t(y) * frame.width + x];
            raw.push_back(uint8_t(p >> 16));
            raw.push_back(uint8_t(p >> 8));
            raw.push_back(uint8_t(p));
        }
    }
    return write_png_rows(path, frame.width, frame.height, 3, raw);
}

bool write_png_rgba(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
    std::vector<uint8_t> raw;
    raw.reserve(size_t(height) * (1 + 4 * size_t(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[size_t(y) * width + x];
            // Alpha sits in the top byte of the pixel but goes last in the file: 0x80112233
            // becomes 11 22 33 80.
            raw.insert(raw.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
        }
    }
    return write_png_rows(path, width, height, 4, raw);
}

bool write_wav(const std::string& path, const std::vector<int16_t>& samples, uint32_t rate) {
    std::vector<uint8_t> out;
    auto put16 = [&out](uint16_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); };
    auto put32 = [&out](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i))); };
    const uint32_t data_bytes = uint32_t(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The size counts everything after the first eight bytes: 1000 samples make 2000 data bytes,
    // so 2036 here and a file of 2044.
    put32(36 + data_bytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(data_bytes);
    for (int16_t s : samples) put16(uint16_t(s));
    return write_all(path, out);
}

}  // namespace hosts
