// notices.cpp: the loading notice and the "Generating New Game..." box.
#include "ui/notices.h"

#include "data/messages.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace ui {

void show_loading_notice() {
    mouse_hide();
    draw_shadow_box(20, 6, 40, 10, 0x70, nullptr);
    for (int i = 0; i < 6; ++i) put_text(32 + i, 8 + i, 0x70, data::loading, nullptr);
    mouse_show();
}

void show_generating_box() {
    mouse_hide();
    save_screen(state.popup_image);
    draw_shadow_box(20, 10, 40, 5, 0x4F, nullptr);
    put_text(28, 12, 0x4F, data::generating_new_game, nullptr);
    mouse_show();
}

}  // namespace ui
