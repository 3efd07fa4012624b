// visible_screen.h: where the visible text page lives in video memory right now.
#pragma once

#include "pc/far_ptr.h"

namespace ui {

// B000h when the BIOS mode byte is 7, B800h otherwise, plus the active page offset.
pc::FarPtr visible_page();

}  // namespace ui
