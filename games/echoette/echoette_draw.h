// echoette_draw.h: the Echoette play screen: backdrop, panels, buttons, counters.
#pragma once

#include "ui/screen.h"

namespace echoette {

// Composes the whole play screen in work_image and presents it.
void build_play_screen();
// A 0-based button, lit or dark; target nullptr = the visible screen (pointer hidden around it).
void draw_button(int button, bool lit, ui::ScreenImage* target);
// The first n buttons dark, on the visible screen.
void draw_buttons_unlit(int count);
// Count and Delay panels, on the visible screen.
void update_counters();
// "In Progress" in the status panel, on the visible screen.
void show_in_progress();

}  // namespace echoette
