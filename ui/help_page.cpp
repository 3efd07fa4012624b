// help_page.cpp: a game's instructions in a full-width blue box with an Ok button.
#include <cstring>

#include "data/help_text.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace ui {
namespace {

// The Leapstone page also tells how to finish a game: its play screen has a Done
// button that nothing else explains.
int shown_line_count(HelpPage page) {
    const int count = data::help_page_lengths[size_t(page)];
    return page == HelpPage::leapstone ? count + 1 : count;
}

const char* line_of(HelpPage page, int i) {
    int first = 0;
    for (size_t p = 0; p < size_t(page); ++p) first += data::help_page_lengths[p];
    if (i >= data::help_page_lengths[size_t(page)]) return data::leapstone_done_line;
    return data::help_line(first + i);
}

}  // namespace

void show_help_page(HelpPage page) {
    if (size_t(page) >= data::help_page_count) return;
    const KeepButtonBackground keep;  // the pressed Ok goes with the screen put back
    mouse_hide();
    save_screen(state.popup_image);
    const int n = shown_line_count(page);
    const int height = n + 5;
    const int top = std::max(0, 12 - height / 2);
    draw_double_box(0, top, 80, height, 0x1F, nullptr);
    const int ok_row = top + height - 4;
    draw_double_box(36, ok_row, 8, 3, 0x1F, nullptr);
    put_char(39, ok_row + 1, 0x1D, 'O', nullptr);
    put_char(40, ok_row + 1, 0x1F, 'k', nullptr);
    for (int i = 0; i < n; ++i) {
        const char* line = line_of(page, i);
        put_text(39 - int(std::strlen(line)) / 2, top + 1 + i, 0x1F, line, nullptr);
    }
    mouse_show();

    for (;;) {
        read_mouse_state();
        if (state.mouse.buttons == button_left && state.mouse.column >= 36 && state.mouse.column <= 43 && state.mouse.row >= ok_row &&
            state.mouse.row <= ok_row + 2) {
            mouse_hide();
            invert_button(36, 8, ok_row);
            mouse_show();
            wait_mouse_release();
            break;
        }
        if (key_ready() == 0) continue;
        const uint8_t character = fold_upper(uint8_t(read_key()));
        if (character == char_enter || character == 'O') break;
    }
    mouse_hide();
    restore_screen(state.popup_image);
    mouse_show();
}

}  // namespace ui
