// tunes.h: the speaker tunes: four 16-bit offsets from the start of the table to
// tunes 0-3, then the tunes, each a 16-bit note count and notes of a 16-bit PIT
// divisor (0 = rest) and an 8-bit duration in timer ticks. Little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace data {

constexpr size_t tune_table_bytes = 571;
constexpr size_t tune_count = 4;
constexpr size_t tune_note_bytes = 3;
extern const std::array<uint8_t, tune_table_bytes> tune_table;

}  // namespace data
