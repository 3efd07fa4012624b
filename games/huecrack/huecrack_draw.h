// huecrack_draw.h: drawing the Huecrack play screen: pieces, pegs, arrows, status.
#pragma once

#include <cstdint>

namespace huecrack {

// Composes the play screen in work_image and presents it; then draws the board of a
// game in progress or won (and the solution of a won game) on the screen.
void compose_play_screen();

// All of these draw on the visible screen; the caller hides the pointer.
void draw_piece(int column, int row, uint16_t attribute);  // 0 draws an empty place
void draw_status(const char* text);
void draw_pegs(int column);       // from the marks of that column
void clear_pegs(int column);
void show_indicators();
void hide_indicators();
void draw_colour_arrow();
void show_solution();             // ends the game
void cover_solution();

}  // namespace huecrack
