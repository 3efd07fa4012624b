// byte_source.h: bytes read one at a time from a buffer that refills itself, the way
// the picture readers take their files; -1 marks the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace graphics {

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // The next byte 0..255, or -1 when there is none (end of file or a failed read).
    int next_byte() {
        if (position_ != end_) return *position_++;
        return refill();
    }
    // Skips up to `bytes` bytes; false when the end came first.
    bool skip(uint64_t bytes);
    // Fills `out`; bytes past the end become FFh (the end marker taken as a byte).
    // Returns how many came from the source.
    size_t read(std::span<uint8_t> out);

protected:
    // Called when the window is used up: makes a new window and returns its first
    // byte, or -1.
    virtual int refill() = 0;
    void set_window(const uint8_t* begin, const uint8_t* end) {
        position_ = begin;
        end_ = end;
    }

private:
    const uint8_t* position_ = nullptr;
    const uint8_t* end_ = nullptr;
};

// A whole file already in memory.
class MemoryByteSource : public ByteSource {
public:
    explicit MemoryByteSource(std::span<const uint8_t> bytes) { set_window(bytes.data(), bytes.data() + bytes.size()); }

protected:
    int refill() override { return -1; }
};

}  // namespace graphics
