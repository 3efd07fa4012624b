// echoette_texts.h: the texts of the Echoette play screen and dialogs.
#pragma once

namespace data {

// The button keys in button order; their places mirror the keyboard (Y U I / G H J K / B N M).
inline constexpr const char* echoette_keys = "HUJNIMYBGK";

inline constexpr const char* echoette_title = "Echoette";
inline constexpr const char* echoette_status_heading = "Game Status";
inline constexpr const char* echoette_in_progress = "In Progress";
inline constexpr const char* echoette_not_started = "Not Started";
inline constexpr const char* echoette_count_heading = "Count";
inline constexpr const char* echoette_delay_heading = "Delay";
inline constexpr const char* echoette_command_bar =
    "      Hel[p]             N[e]w Game          [Q]uit             [R]eplay        ";
inline constexpr const char* echoette_tripped_up = "You tripped up...";
inline constexpr const char* echoette_too_slow = "You took too much time...";
inline constexpr const char* echoette_high_scores_title = "Echoette High Scores";

inline constexpr const char* echoette_clues_question = "What kind of game playing|clues do you want?";
inline constexpr const char* echoette_clues_buttons = "Audio[&]Visual|[V]isual|[A]udio";
inline constexpr const char* echoette_buttons_question = "How many buttons do|you want to play with?";
inline constexpr const char* echoette_buttons_buttons = "[F]our|[S]ix|[E]ight|[T]en";
inline constexpr const char* echoette_interval_question = "What range of time intervals|do you want to use?";
inline constexpr const char* echoette_interval_buttons = "[A]) 3-5 Seconds|[B]) 2-4 Seconds|[C]) 1-2 Seconds";

}  // namespace data
