// hiscores_file.h: the 660-byte HISCORES file: 30 little-endian scores, then 30
// blank-padded names of 20 bytes, entry 0 (Jigsaw, best) to 29 (Leapstone, fifth).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "services/high_score_table.h"

namespace services {

constexpr size_t hiscores_file_bytes = 660;
constexpr size_t hiscores_names_offset = 60;
constexpr const char* hiscores_file_name = "HISCORES";

std::array<uint8_t, hiscores_file_bytes> encode_high_scores(const HighScoreTable& table);
// `table` with the first 660 bytes of a file laid over it: a shorter file replaces
// only the bytes it holds, a longer one is read up to its 660th byte. Every value
// is kept as stored, so a 660-byte file comes back unchanged from encode_high_scores.
HighScoreTable read_high_scores(const HighScoreTable& table, std::span<const uint8_t> bytes);

}  // namespace services
