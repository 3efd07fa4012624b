// memory_blocks.h: DOS memory blocks in conventional memory, handed out first-fit
// in whole 16-byte paragraphs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

namespace machine {

class MemoryBlocks {
public:
    MemoryBlocks(uint16_t first_segment, uint16_t end_segment);

    std::optional<uint16_t> allocate(uint16_t paragraphs);  // the block's segment
    bool free(uint16_t segment);                             // false unless a block starts there
    // True when `bytes` bytes from `linear` lie inside one allocated block.
    bool holds(uint32_t linear, size_t bytes) const;

private:
    uint16_t first_segment_;
    uint16_t end_segment_;
    std::map<uint16_t, uint16_t> blocks_;  // segment -> paragraphs
};

}  // namespace machine
