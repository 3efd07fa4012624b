// hiscores_file.h: the 660-byte HISCORES file: 30 little-endian scores, then 30
// blank-padded names of 20 bytes, entry 0 (Jigsaw, best) to 29 (Leapstone, fifth).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "services/high_score_table.h"

namespace services {

constexpr size_t hiscores_file_bytes = 660;
constexpr size_t hiscores_names_offset = 60;
constexpr const char* hiscores_file_name = "HISCORES";
// The new tables are written here completely before they replace HISCORES.
constexpr const char* hiscores_new_file_name = "HISCORES.NEW";

std::array<uint8_t, hiscores_file_bytes> encode_high_scores(const HighScoreTable& table);
// Anything but exactly 660 bytes is not a high-score file. Name bytes outside
// 20h-7Eh read as blanks; a time above the empty score reads as the empty score,
// so that a time no better than 00:55:52 never enters a table.
std::optional<HighScoreTable> decode_high_scores(std::span<const uint8_t> bytes);

}  // namespace services
