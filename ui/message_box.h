// message_box.h: the red message box and the blue help pages.
#pragma once

#include "data/help_text.h"

namespace ui {

using data::HelpPage;

// Lines of `text` separated by '|', buttons likewise, each with its [hotkey].
// Returns the 1-based number of the chosen button.
int message_box(const char* text, const char* buttons);

// A game's help page, until the player presses Ok.
void show_help_page(HelpPage page);

}  // namespace ui
