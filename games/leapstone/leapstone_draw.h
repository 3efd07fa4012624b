// leapstone_draw.h: the Leapstone play screen's drawing.
#pragma once

#include <cstdint>

#include "games/leapstone/leapstone_model.h"

namespace leapstone {

constexpr uint8_t bullet = 0x07;
constexpr uint8_t status_attribute = 0x4D;

// Composes the play screen in work_image and presents it.
void build_play_screen();
// Every board cell, then the selected cell in its cursor attribute.
void draw_board();
// One cell in its plain (or, with `selected`, its cursor) attribute.
void draw_cell(Cell cell, bool selected);
void draw_counter();
void draw_status(const char* text);

}  // namespace leapstone
