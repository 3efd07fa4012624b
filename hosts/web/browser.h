// browser.h: what the web host asks of the page around it (page.js), in C++ terms.
#pragma once

#include <cstdint>
#include <string>

namespace web::browser {

// Milliseconds since the page started, at the browser's finest resolution.
double now_ms();
// Gives the browser the thread until `ms` have passed or the page calls
// Module.tanglooWake (input arrived); the program's stack waits meanwhile.
void wait(double ms);
// The canvas takes the frame's size (and is fitted to the page again).
void resize_canvas(int width, int height);
// Paints rows [first, first + rows) of the canvas from RGBA bytes.
void paint_rows(const uint8_t* rgba, int width, int first, int rows);
// The speaker has something to play: the page connects its sound output.
void start_sound();
// The machine shows a text mode (true) or a picture (false) from now on.
void text_mode(bool text);
// The program has ended with `status`; `unsaved` names what it could not save
// (empty when everything was saved).
void program_ended(int status, const std::string& unsaved);

}  // namespace web::browser
