// huecrack_save_file.h: the 306-byte saved-game file, encoded, checked and decoded.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "games/huecrack/huecrack_game.h"

namespace huecrack {

constexpr size_t saved_game_bytes = 306;
using SavedGame = std::array<uint8_t, saved_game_bytes>;

// The stored fields of `game` in file order, 16-bit little-endian.
SavedGame encode_saved_game(const HuecrackGame& game);

// A copy of `game` with the stored fields of `bytes`, or nothing when the bytes are
// not a saved game of exactly 306 bytes whose values all fit the board. The fields
// that are not stored keep their values from `game`.
std::optional<HuecrackGame> decode_saved_game(std::span<const uint8_t> bytes, const HuecrackGame& game);

}  // namespace huecrack
