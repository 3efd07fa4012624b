// nudgeboard_texts.h: the texts of the Nudgeboard screens and dialogs.
#pragma once

namespace data {

// Holds the wording of the Nudgeboard screen and its dialogs, with a bar between lines or button
// labels and the hotkey in brackets.
inline constexpr const char* nudgeboard_title = "Nudgeboard";
inline constexpr const char* nudgeboard_in_progress = "In Progress";
inline constexpr const char* nudgeboard_not_started = "Not Started";
// Spaced out to 80 characters, brackets included; keep that length when changing a label.
inline constexpr const char* nudgeboard_command_bar =
    "           [H]elp                  [N]ew Game                [Q]uit             ";
inline constexpr const char* nudgeboard_size_question = "What slide puzzle size|would you like to play with?";
inline constexpr const char* nudgeboard_size_buttons = "[3]x3|[4]x4|[5]x5|[6]x6";
inline constexpr const char* nudgeboard_solved = "You got it...";
inline constexpr const char* nudgeboard_high_scores_title = "Nudgeboard High Scores";

}  // namespace data
