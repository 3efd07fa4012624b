// gif_reader.cpp: GIF header, colour tables, image descriptor and the LZW decoder.
//
// Damaged files: a code above the next free table slot, a minimum code size outside
// 1-11, the end of the file (a sub-block cut short by it is not used) or a zero-length
// sub-block before the end code all end the decoding; the rows decoded by then stay.
// Every table index is below 4096 and the string stack holds the longest chain the
// table can form, so no input reads or writes outside the tables.
#include "graphics/gif_reader.h"

#include <algorithm>
#include <array>
#include <span>

namespace graphics {
namespace {

constexpr int max_code_bits = 12;
constexpr int table_size = 1 << max_code_bits;
constexpr uint8_t extension_introducer = 0x21;
constexpr uint8_t screen_global_table = 0x80;
constexpr uint8_t descriptor_local_table = 0x80;
constexpr uint8_t descriptor_interlaced = 0x40;

uint16_t little16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Where decoded pixels go: rows of `width` pixels, in the order of the four interlace
// passes when the image is interlaced; only the 320 x 200 picture area is stored.
class PixelSink {
public:
    PixelSink(Picture& target, int width, int height, bool interlaced)
        : target_(target), width_(width), height_(height), interlaced_(interlaced) {
        start_row();
    }

    void put(uint8_t value) {
        if (row_pixels_ != nullptr && column_ < picture_width) row_pixels_[column_] = value;
        if (++column_ >= width_) next_row();
    }

    // Room for `count` pixels in a row of the picture, or nullptr when they would not
    // all be stored side by side (then they go one at a time through put).
    uint8_t* reserve(int count) {
        if (row_pixels_ == nullptr || column_ + count > width_ || column_ + count > picture_width) return nullptr;
        uint8_t* at = row_pixels_ + column_;
        column_ += count;
        if (column_ >= width_) next_row();
        return at;
    }

private:
    static constexpr std::array<int, 4> pass_start = {0, 4, 2, 1};
    static constexpr std::array<int, 4> pass_step = {8, 8, 4, 2};

    void start_row() {
        column_ = 0;
        const bool stored = pass_ < 4 && row_ >= 0 && row_ < picture_height;
        row_pixels_ = stored ? target_.pixels.data() + size_t(row_) * picture_width : nullptr;
    }

    void next_row() {
        if (!interlaced_) {
            if (row_ < picture_height) ++row_;  // later rows are not stored anyway
        } else if (pass_ < 4) {  // after the fourth pass no row is stored
            row_ += pass_step[size_t(pass_)];
            while (row_ >= height_ && pass_ < 4) {
                if (++pass_ < 4) row_ = pass_start[size_t(pass_)];
            }
        }
        start_row();
    }

    Picture& target_;
    int width_;
    int height_;
    bool interlaced_;
    int row_ = 0;
    int pass_ = 0;
    int column_ = 0;
    uint8_t* row_pixels_ = nullptr;
};

// The LZW string table, one slot per code. Codes below the clear code stand for one
// pixel value each; every later code is an earlier code's string (`prefix`) with one
// more pixel (`suffix`) appended, so a string is read backwards by following the
// prefixes. `length` places a string straight into the row, written from its last
// pixel back; where the row cannot take it whole, `stack` turns the chain round.
// Static: about 24 KB, used by one decode at a time.
struct LzwTables {
    std::array<uint16_t, table_size> prefix{};
    std::array<uint8_t, table_size> suffix{};
    std::array<uint16_t, table_size> length{};  // of each code's string
    std::array<uint8_t, table_size + 1> stack{};
};

// Codes packed least significant bit first across the data sub-blocks.
class CodeReader {
public:
    explicit CodeReader(ByteSource& source) : source_(source) {}

    // The next code of `code_bits` bits, or -1 when the data has ended.
    int next(int code_bits) {
        while (bit_count_ < code_bits) {
            if (at_ == filled_ && !next_block()) return -1;
            bits_ |= uint32_t(block_[at_++]) << bit_count_;
            bit_count_ += 8;
        }
        const int code = int(bits_ & ((1u << code_bits) - 1));
        bits_ >>= code_bits;
        bit_count_ -= code_bits;
        return code;
    }

private:
    // The end of the file, also inside a sub-block, or the terminator before the end
    // code ends the data.
    bool next_block() {
        const int length = source_.next_byte();
        if (length <= 0) return false;
        filled_ = source_.read(std::span(block_).first(size_t(length)));
        at_ = 0;
        if (filled_ < size_t(length)) filled_ = 0;
        return filled_ > 0;
    }

    ByteSource& source_;
    std::array<uint8_t, 255> block_{};
    size_t filled_ = 0;
    size_t at_ = 0;
    uint32_t bits_ = 0;
    int bit_count_ = 0;
};

void decode_image(ByteSource& source, PixelSink& sink) {
    const int minimum_bits = source.next_byte();
    if (minimum_bits < 1 || minimum_bits >= max_code_bits) return;
    static LzwTables tables;
    auto& prefix = tables.prefix;
    auto& suffix = tables.suffix;
    auto& stack = tables.stack;
    auto& length = tables.length;

    CodeReader codes(source);
    const int clear_code = 1 << minimum_bits;
    const int end_code = clear_code + 1;
    const int first_free = clear_code + 2;
    int code_bits = minimum_bits + 1;
    int next_free = first_free;
    int top_slot = 1 << code_bits;
    int previous = 0;
    int first_character = 0;
    std::fill(length.begin(), length.begin() + first_free, uint16_t{1});

    for (;;) {
        int c = codes.next(code_bits);
        if (c < 0 || c == end_code) return;
        if (c == clear_code) {
            code_bits = minimum_bits + 1;
            next_free = first_free;
            top_slot = 1 << code_bits;
            do c = codes.next(code_bits);
            while (c == clear_code);
            if (c < 0 || c == end_code) return;
            if (c >= next_free) c = 0;
            previous = first_character = c;
            sink.put(uint8_t(c));
            continue;
        }
        int code = c;
        int extra = -1;  // a last pixel after the string of `code`
        if (code >= next_free) {
            if (code > next_free) return;  // not a code the encoder can have sent
            code = previous;
            extra = first_character;
        }
        const int string_length = length[size_t(code)];
        const int count = string_length + (extra >= 0 ? 1 : 0);
        // The string is written from its end back to its first pixel; each entry's
        // prefix is an older entry, so the chain ends within the table.
        if (uint8_t* out = sink.reserve(count)) {
            if (extra >= 0) out[string_length] = uint8_t(extra);
            uint8_t* at = out + string_length - 1;
            while (code >= first_free) {
                *at-- = suffix[size_t(code)];
                code = prefix[size_t(code)];
            }
            *at = uint8_t(code);
        } else {
            size_t depth = 0;
            if (extra >= 0) stack[depth++] = uint8_t(extra);
            while (code >= first_free) {
                stack[depth++] = suffix[size_t(code)];
                code = prefix[size_t(code)];
            }
            stack[depth++] = uint8_t(code);
            while (depth > 0) sink.put(stack[--depth]);
        }
        if (next_free < top_slot) {
            first_character = code;
            suffix[size_t(next_free)] = uint8_t(code);
            prefix[size_t(next_free)] = uint16_t(previous);
            length[size_t(next_free)] = uint16_t(length[size_t(previous)] + 1);
            ++next_free;
            previous = c;
        }
        if (next_free >= top_slot && code_bits < max_code_bits) {
            top_slot <<= 1;
            ++code_bits;
        }
    }
}

// A colour table of `entries` colours into the palette; 6-bit on VGA.
void read_colour_table(ByteSource& source, Picture& target, int entries, VideoAdapter adapter) {
    const auto table = std::span(target.palette).first(size_t(entries) * 3);
    source.read(table);
    if (adapter == VideoAdapter::vga)
        for (uint8_t& component : table) component = uint8_t(component >> 2);
    target.colour_count = uint16_t(entries);
}

// Extension blocks (comments, graphic control) before the image are passed over.
int skip_extensions(ByteSource& source) {
    int byte = source.next_byte();
    while (byte == extension_introducer) {
        source.next_byte();  // label
        for (int length = source.next_byte(); length > 0; length = source.next_byte()) source.skip(uint64_t(length));
        byte = source.next_byte();
    }
    return byte;
}

}  // namespace

int decode_gif(ByteSource& source, Picture& target, VideoAdapter adapter) {
    std::array<uint8_t, 13> header{};
    source.read(header);
    // A file may carry only local tables; then nothing follows the header here.
    const int global_entries = 1 << ((header[10] & 7) + 1);
    if (header[10] & screen_global_table) read_colour_table(source, target, global_entries, adapter);
    else target.colour_count = uint16_t(global_entries);

    skip_extensions(source);  // the image separator itself is not tested
    std::array<uint8_t, 9> descriptor{};
    source.read(descriptor);
    target.width = little16(&descriptor[4]);
    target.height = little16(&descriptor[6]);
    const uint8_t flags = descriptor[8];
    if (flags & descriptor_local_table) read_colour_table(source, target, 1 << ((flags & 7) + 1), adapter);
    target.source_format = source_format::gif;

    PixelSink sink(target, target.width, target.height, (flags & descriptor_interlaced) != 0);
    decode_image(source, sink);
    return 0;
}

}  // namespace graphics
