// huecrack_texts.h: the texts of the Huecrack play screen, options and dialogs.
#pragma once

namespace data {

// Holds the wording of the Huecrack screen and its dialogs as constants for other code to show. A
// bar parts the lines of a dialog text and the labels of a button row, and brackets mark a hotkey.
inline constexpr const char* huecrack_title = "Huecrack";
inline constexpr const char* huecrack_status_label = "Game Status";
inline constexpr const char* huecrack_colours_label = "Color Choices";
// The four status texts are 11 characters each, padded where needed, so one drawn over another
// leaves no stray letters.
inline constexpr const char* huecrack_in_progress = "In Progress";
inline constexpr const char* huecrack_not_started = "Not Started";
inline constexpr const char* huecrack_won = " Game Won  ";
inline constexpr const char* huecrack_lost = " Game Lost ";
inline constexpr const char* huecrack_command_bar =
    "     [H]elp             [N]ew Game          [Q]uit             [S]olution       ";
inline constexpr const char* huecrack_high_scores_title = "Huecrack High Scores";

inline constexpr const char* huecrack_nothing_to_save = "You don't have a game in progress|that you can save!";
inline constexpr const char* huecrack_width_question = "What puzzle|width do you want?";
inline constexpr const char* huecrack_width_buttons = "[T]hree|[F]our|F[i]ve";
inline constexpr const char* huecrack_colours_question = "How many colors do|you want to play with?";
inline constexpr const char* huecrack_colours_buttons = "[F]our|[S]ix|[E]ight";
// Shown when a chosen file is not a saved Huecrack game.
inline constexpr const char* huecrack_not_a_saved_game = "That file is not|a saved Huecrack game!";

// Both answers are three characters, the width of the "No " that ends the Blank Spaces menu item.
inline constexpr const char* huecrack_blanks_yes = "Yes";
inline constexpr const char* huecrack_blanks_no = "No ";

}  // namespace data
