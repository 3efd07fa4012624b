// scramblet_texts.h: the texts of the Scramblet play screen and dialogs.
#pragma once

namespace data {

// Holds the wording of the Scramblet screen and its dialogs, with a bar between lines or button
// labels and the hotkey in brackets.
inline constexpr const char* scramblet_title = "Scramblet";
inline constexpr const char* scramblet_status_heading = "Game Status";
inline constexpr const char* scramblet_in_progress = "In Progress";
inline constexpr const char* scramblet_not_started = "Not Started";
// This text and the next are padded to 11 characters like the two above.
inline constexpr const char* scramblet_game_over = " Game Over ";
inline constexpr const char* scramblet_game_won = " Game Won  ";
inline constexpr const char* scramblet_counter_heading = "Correct";
// 80 characters in all, with Alt shown before each hotkey.
inline constexpr const char* scramblet_command_bar =
    "  Alt-[H]elp          Alt-[N]ew Game       Alt-[Q]uit          Alt-[S]olutions  ";
inline constexpr const char* scramblet_you_did_it = "You did it...";
inline constexpr const char* scramblet_high_scores_title = "Scramblet High Scores";

inline constexpr const char* scramblet_word_size_question = "What word size do|you want to paly with?";
// Five and Seven use their second letter because Four and Six hold F and S.
inline constexpr const char* scramblet_word_size_buttons = "[F]our|F[i]ve|[S]ix|S[e]ven|[V]ariable";

}  // namespace data
