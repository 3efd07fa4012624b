// gif_writer.cpp: a straightforward GIF87a writer (LZW) for indexed pictures.
#include "hosts/import/indexed/gif_writer.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace pictures {
namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first: 320 goes out as 0x40, 0x01.
void little16(Bytes& out, int v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void text(Bytes& out, const char* t) {
    while (*t) out.push_back(uint8_t(*t++));
}

// Codes packed least significant bit first, cut into sub-blocks of 255 bytes.
class CodeWriter {
public:
    // New bits go in above those still waiting. Fewer than 8 wait between calls, so with codes of
    // at most 12 bits no more than 19 are in use. Clear code 256 at 9 bits emits the byte 0 and
    // leaves a single 1 bit waiting.
    void put(int code, int bits) {
        accumulator_ |= uint32_t(code) << count_;
        count_ += bits;
        while (count_ >= 8) {
            data_.push_back(uint8_t(accumulator_));
            accumulator_ >>= 8;
            count_ -= 8;
        }
    }
    // Pads the last partial byte with zero bits. Each sub-block starts with its length, and a
    // length of 0 ends the data.
    void finish(Bytes& out) {
        if (count_ > 0) data_.push_back(uint8_t(accumulator_));
        for (size_t at = 0; at < data_.size(); at += 255) {
            const size_t n = std::min<size_t>(255, data_.size() - at);
            out.push_back(uint8_t(n));
            out.insert(out.end(), data_.begin() + long(at), data_.begin() + long(at + n));
        }
        out.push_back(0);
    }

private:
    Bytes data_;
    uint32_t accumulator_ = 0;
    int count_ = 0;
};

// The codes of the strings seen so far, by (prefix code, next pixel): open addressing
// in twice as many slots as a full table has codes.
class StringTable {
public:
    // The probe ends because free slots always remain: codes stop at 4095, so under 4096 of the
    // 8192 slots fill between clears.
    std::optional<int> find(int prefix, int pixel) const {
        // Prefixes stay below 4096, so a key fits in 20 bits and can't equal the empty marker.
        const uint32_t key = uint32_t(prefix) << 8 | uint32_t(pixel);
        for (size_t at = slot_of(key);; at = (at + 1) % slots) {
            if (keys_[at] == empty) return std::nullopt;
            if (keys_[at] == key) return codes_[at];
        }
    }
    void add(int prefix, int pixel, int code) {
        const uint32_t key = uint32_t(prefix) << 8 | uint32_t(pixel);
        size_t at = slot_of(key);
        while (keys_[at] != empty) at = (at + 1) % slots;
        keys_[at] = key;
        codes_[at] = uint16_t(code);
    }
    // Old codes may stay, since a code is read only where its key matches.
    void clear() { keys_.fill(empty); }

private:
    static constexpr size_t slots = 8192;
    static constexpr uint32_t empty = UINT32_MAX;
    // The product wraps at 32 bits and its top 13 bits give a slot from 0 to 8191.
    static size_t slot_of(uint32_t key) { return (key * 2654435761u >> 19) % slots; }
    std::array<uint32_t, slots> keys_ = filled(empty);
    std::array<uint16_t, slots> codes_{};
    static std::array<uint32_t, slots> filled(uint32_t value) {
        std::array<uint32_t, slots> a;
        a.fill(value);
        return a;
    }
};

// Needs at least one pixel, and every pixel below the clear code.
void lzw(const std::vector<uint8_t>& pixels, int minimum_bits, Bytes& out) {
    const int clear = 1 << minimum_bits;
    const int end = clear + 1;
    auto table = std::make_unique<StringTable>();
    int next = clear + 2;
    int bits = minimum_bits + 1;
    CodeWriter writer;
    writer.put(clear, bits);
    int prefix = pixels[0];
    for (size_t i = 1; i < pixels.size(); ++i) {
        const int pixel = pixels[i];
        if (const auto found = table->find(prefix, pixel)) {
            prefix = *found;
            continue;
        }
        writer.put(prefix, bits);
        if (next < 4096) {
            table->add(prefix, pixel, next++);
            // Adding code 511 leaves next at 512 and the width at 9; adding 512 widens to 10, as
            // the following put may send 512 itself.
            if (next > (1 << bits) && bits < 12) ++bits;
        } else {
            // A full table starts again.
            writer.put(clear, bits);
            // The clear code above still went out at 12 bits; only codes after it use the short
            // width.
            table->clear();
            next = clear + 2;
            bits = minimum_bits + 1;
        }
        // The pixel that broke the match starts the next string.
        prefix = pixel;
    }
    writer.put(prefix, bits);
    writer.put(end, bits);
    writer.finish(out);
}

}  // namespace

std::vector<uint8_t> encode_gif(const Indexed& image) {
    const int bits = image.bits();
    Bytes out;
    text(out, "GIF87a");
    little16(out, width);
    little16(out, height);
    // Flags a global colour table; 16 colours give 0xB3.
    out.push_back(uint8_t(0x80 | (bits - 1) << 4 | (bits - 1)));
    out.push_back(0);
    out.push_back(0);
    // Entries missing from the palette are written black, because the table's size must be a power
    // of two.
    for (int i = 0; i < (1 << bits); ++i)
        for (int c = 0; c < 3; ++c) out.push_back(size_t(i) < image.palette.size() ? image.palette[size_t(i)][size_t(c)] : 0);
    out.push_back(',');
    little16(out, 0);
    little16(out, 0);
    little16(out, width);
    little16(out, height);
    out.push_back(0);
    // GIF allows no code size below 2, even for two colours.
    const int minimum = std::max(2, bits);
    out.push_back(uint8_t(minimum));
    lzw(image.pixels, minimum, out);
    out.push_back(';');
    return out;
}

}  // namespace pictures
