// byte_source.cpp: skipping and block reads over the byte-at-a-time source.
#include "graphics/byte_source.h"

#include <algorithm>

namespace graphics {

bool ByteSource::skip(uint64_t bytes) {
    while (bytes > 0) {
        const uint64_t in_window = uint64_t(end_ - position_);
        if (in_window > 0) {
            const uint64_t step = std::min(in_window, bytes);
            position_ += step;
            bytes -= step;
            continue;
        }
        // Reached only with an empty window and bytes still to skip. With 4 bytes left in the
        // window, skip(10) drops those 4, loses 1 to the refill and has 5 to go.
        if (refill() < 0) return false;
        --bytes;  // refill handed over the first byte of the new window
    }
    return true;
}

size_t ByteSource::read(std::span<uint8_t> out) {
    size_t got = 0;
    while (got < out.size()) {
        const size_t in_window = size_t(end_ - position_);
        if (in_window > 0) {
            const size_t step = std::min(in_window, out.size() - got);
            std::copy_n(position_, step, out.begin() + ptrdiff_t(got));
            position_ += step;
            got += step;
            continue;
        }
        const int byte = refill();
        if (byte < 0) break;
        out[got++] = uint8_t(byte);
    }
    // If 10 bytes remain for a 13-byte request, the last three become FFh and 10 is returned.
    std::fill(out.begin() + ptrdiff_t(got), out.end(), uint8_t{0xFF});
    return got;
}

}  // namespace graphics
