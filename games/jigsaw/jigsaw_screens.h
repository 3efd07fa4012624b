// jigsaw_screens.h: going into the picture screen and back to the menus' text mode.
#pragma once

namespace jigsaw {

// Pointer hidden, graphics mode with a cleared screen.
void open_picture_screen();
// Text mode, cursor hidden, the mouse driver reset for the text screen, pointer shown.
void close_picture_screen();

// The pointer in picture pixels (0..319, 0..199) and the buttons; x, y and buttons
// are left as they were when no mouse driver is loaded.
void read_picture_pointer(int& x, int& y, int& buttons);
// After a mouse reset on the picture screen: keeps the pointer on the picture.
void fit_pointer_to_picture();

}  // namespace jigsaw
