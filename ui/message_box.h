// message_box.h: the red message box and the blue help pages.
#pragma once

namespace ui {

// Lines of `text` separated by '|', buttons likewise, each with its [hotkey].
// Returns the 1-based number of the chosen button.
int message_box(const char* text, const char* buttons);

// Help page of a game: 0 Jigsaw, 1 Huecrack, 2 Echoette, 3 Scramblet, 4 Nudgeboard, 5 Leapstone.
void show_help_page(int page);

}  // namespace ui
