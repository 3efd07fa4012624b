// jigsaw_screens.cpp: mode changes around the picture screens and the pointer in picture pixels.
#include "games/jigsaw/jigsaw_screens.h"

#include "games/jigsaw/jigsaw_graphics.h"
#include "games/jigsaw/jigsaw_grid.h"
#include "pc/mouse_driver.h"
#include "ui/cursor.h"
#include "ui/input.h"

namespace jigsaw {

namespace {
// Where the Hercules card shows the picture inside its 720 x 348 screen.
constexpr int hercules_left = 200;
constexpr int hercules_top = 72;
}  // namespace

void open_picture_screen() {
    ui::mouse_hide();
    enter_graphics();
}

void close_picture_screen() {
    ui::set_text_mode();
    ui::hide_text_cursor();
    ui::mouse_reset();
    ui::mouse_show();
}

void read_picture_pointer(int& x, int& y, int& buttons) {
    if (!ui::mouse_present()) return;
    const Adapter adapter = current_adapter();
    if (adapter == Adapter::hercules) {
        // The Hercules card keeps the text-mode byte while it shows graphics, and
        // its driver counts screen pixels.
        const auto status = pc::mouse_driver::read_status();
        x = int(status.x) - hercules_left;
        y = int(status.y) - hercules_top;
        buttons = status.buttons;
    } else {
        ui::mouse_read_scaled(x, y, buttons);
        // Mode 09h has 320 pixels across a 640-wide driver screen too.
        if (adapter == Adapter::tandy) x /= 2;
    }
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (x >= picture_width) x = picture_width - 1;
    if (y >= picture_height) y = picture_height - 1;
}

void fit_pointer_to_picture() {
    if (current_adapter() != Adapter::hercules) return;
    ui::mouse_set_limits(hercules_left, hercules_left + picture_width - 1, hercules_top,
                         hercules_top + picture_height - 1);
}

}  // namespace jigsaw
