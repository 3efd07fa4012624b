// notices.h: the small notices shown while something is being prepared.
#pragma once

namespace ui {

// "Loading..." six times on a diagonal, shown while a picture file is read.
void show_loading_notice();
// "Generating New Game..." over popup_image's copy of the screen; the caller puts
// the screen back with restore_screen(popup_image) when the game is ready.
void show_generating_box();

}  // namespace ui
