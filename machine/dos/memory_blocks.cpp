// memory_blocks.cpp: first-fit allocation of conventional memory.
#include "machine/dos/memory_blocks.h"

#include <algorithm>
#include <iterator>

namespace machine {
namespace {
// Hands out paragraphs between first_segment_ and end_segment_, recording only the allocated
// blocks in a map ordered by segment; free space is whatever lies between them. allocate() walks
// the map to the first gap that is large enough, and free() just erases an entry, which joins its
// space to the gaps beside it.
constexpr uint32_t paragraph_bytes = 16;
}

MemoryBlocks::MemoryBlocks(uint16_t first_segment, uint16_t end_segment)
    : first_segment_(first_segment), end_segment_(end_segment) {}

std::optional<uint16_t> MemoryBlocks::allocate(uint16_t paragraphs) {
    if (paragraphs == 0) return std::nullopt;
    uint32_t gap_start = first_segment_;
    for (const auto& [segment, size] : blocks_) {
        if (segment - gap_start >= paragraphs) break;
        gap_start = uint32_t(segment) + size;
    }
    if (gap_start + paragraphs > end_segment_) return std::nullopt;
    blocks_.emplace(uint16_t(gap_start), paragraphs);
    return uint16_t(gap_start);
}

bool MemoryBlocks::free(uint16_t segment) { return blocks_.erase(segment) == 1; }

bool MemoryBlocks::holds(uint32_t linear, size_t bytes) const {
    // Finds the first block that starts above the address, so the one before it is the only
    // candidate. Clamping comes before the cast: address 100000h is paragraph 10000h, which would
    // wrap to segment 0.
    auto after = blocks_.upper_bound(uint16_t(std::min<uint32_t>(linear / paragraph_bytes, 0xFFFF)));
    if (after == blocks_.begin()) return false;
    const auto& [segment, size] = *std::prev(after);
    const uint64_t start = uint64_t(segment) * paragraph_bytes;
    const uint64_t end = start + uint64_t(size) * paragraph_bytes;
    return linear >= start && uint64_t(linear) + bytes <= end;
}

}  // namespace machine
