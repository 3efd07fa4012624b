// help_text.h: the six help pages, one block of lines with a line count per page.
#pragma once

#include <array>
#include <cstdint>

namespace data {

constexpr int help_line_count = 78;
constexpr int help_page_count = 6;

// The pages, one a game, numbered as the high-score tables number the games.
enum class HelpPage : uint8_t { jigsaw, huecrack, echoette, scramblet, nudgeboard, leapstone };
static_assert(int(HelpPage::leapstone) + 1 == help_page_count);

extern const std::array<const char*, help_line_count> help_lines;
extern const std::array<int, help_page_count> help_page_lengths;  // 16, 15, 14, 13, 11, 9
// Line n (0-77) of the block; an empty line for any other n.
const char* help_line(int n);
// Kept after the Leapstone page in the same block: how to finish a Leapstone game.
extern const char* const leapstone_done_line;

}  // namespace data
