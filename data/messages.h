// messages.h: message-box texts shared by several parts of the program.
#pragma once

namespace data {

// Holds message-box wording that belongs to no single game: errors, the quit and printer questions
// with their button rows, and progress notes.
inline constexpr const char* oops_button = "[O]ops";
inline constexpr const char* serious_disk_error = "There has been a serious disk error!";
inline constexpr const char* no_puzzle_loaded = "You don't have|a puzzle loaded!";
inline constexpr const char* which_printer_port = "Which Printer Port?";
// The port digits are the hotkeys, since the three labels share their letters.
inline constexpr const char* printer_port_buttons = "LPT[1]|LPT[2]|LPT[3]|[C]ancel";
inline constexpr const char* printer_error = "There has been a printer error!";
// The bar breaks this into two lines.
inline constexpr const char* quit_question = "Quit?|Are you sure?";
inline constexpr const char* yes_no_buttons = "[Y]es|[N]o";
inline constexpr const char* generating_new_game = "Generating New Game...";
inline constexpr const char* loading = "Loading...";

}  // namespace data
