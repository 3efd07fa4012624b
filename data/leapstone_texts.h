// leapstone_texts.h: the texts of the Leapstone screens and dialogs.
#pragma once

namespace data {

// Holds the wording of the Leapstone screen and its dialogs, with a bar between lines or button
// labels and the hotkey in brackets.
inline constexpr const char* leapstone_title = "Leapstone";
inline constexpr const char* leapstone_status_heading = "Game Status";
inline constexpr const char* leapstone_counter_heading = "Count";
inline constexpr const char* leapstone_in_progress = "In Progress";
inline constexpr const char* leapstone_not_started = "Not Started";
// Padded to 11 characters, the length of the other two status texts.
inline constexpr const char* leapstone_game_over = " Game Over ";
inline constexpr const char* leapstone_command_bar =
    "     [D]one        [H]elp              [N]ew Game             [Q]uit            ";
inline constexpr const char* leapstone_size_question = "What puzzle size do you|want to play with?";
// 10, 12 and 14 share their first digit, so the last two take their second as hotkey: 8, 1, 2, 4.
inline constexpr const char* leapstone_size_buttons = "[8]x8|[1]0x10|1[2]x12|1[4]x14";
inline constexpr const char* leapstone_high_scores_title = "Leapstone High Scores";

}  // namespace data
