// documentation_viewer.cpp: the full-screen pager over GAMEDOCS.DOC, driven by keys
// and by the words of its status line.
#include <span>

#include "pc/memory.h"
#include "services/documentation.h"
#include "services/documentation_pager.h"
#include "ui/dos_helpers.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace services {
namespace {

enum class PagerAction { none, line_up, line_down, page_up, page_down, home, end, quit };

// The full key code counts, so the keypad's digits (NumLock on) do nothing here
// except 8 and 2, which are Up and Down everywhere in the program.
PagerAction key_action(uint16_t key) {
    if (ui::is_up(key)) return PagerAction::line_up;
    if (ui::is_down(key)) return PagerAction::line_down;
    switch (key) {
        case ui::key_home: return PagerAction::home;
        case ui::key_end: return PagerAction::end;
        case ui::key_page_up: return PagerAction::page_up;
        case ui::key_page_down: return PagerAction::page_down;
        default: break;
    }
    return (key & 0xFF) == ui::char_escape ? PagerAction::quit : PagerAction::none;
}

struct StatusButton {
    int first_column;
    int last_column;
    PagerAction action;
    int pause_ticks;  // while held: one line per tick, one page per six
};
constexpr StatusButton status_buttons[] = {
    {18, 21, PagerAction::line_up, 1},   {27, 29, PagerAction::line_down, 1}, {36, 41, PagerAction::page_up, 6},
    {47, 54, PagerAction::page_down, 6}, {61, 64, PagerAction::home, 0},      {71, 73, PagerAction::end, 0},
    {5, 12, PagerAction::quit, 0},
};

// The button under the pointer in `ui::state.mouse` while exactly the left button is held.
const StatusButton* held_status_button() {
    if (ui::state.mouse.buttons != ui::button_left || ui::state.mouse.row != status_row) return nullptr;
    for (const StatusButton& button : status_buttons)
        if (ui::state.mouse.column >= button.first_column && ui::state.mouse.column <= button.last_column) return &button;
    return nullptr;
}

// Carries out a scrolling action; true for quit.
bool apply(PagerAction action, PagerPosition& position) {
    switch (action) {
        case PagerAction::line_up: position.line_up(); break;
        case PagerAction::line_down: position.line_down(); break;
        case PagerAction::page_up: position.page_up(); break;
        case PagerAction::page_down: position.page_down(); break;
        case PagerAction::home: position.home(); break;
        case PagerAction::end: position.end(); break;
        case PagerAction::quit: return true;
        case PagerAction::none: break;
    }
    return false;
}

// The pause after a status-line button acts. It keeps reading the mouse, whose polls
// let the machine sleep until the next tick, and leaves the keys waiting for the pager.
void pause_after_button(int ticks) {
    if (!ui::mouse_present()) {
        ui::wait_ticks(ticks);
        return;
    }
    const uint16_t start = pc::peek16(pc::bda::tick_count);
    while (uint16_t(pc::peek16(pc::bda::tick_count) - start) < ticks) ui::read_mouse_state();
}

void show_page(std::span<const uint8_t> text, int top) {
    draw_page(text, top, ui::state.work_image);
    ui::mouse_hide();
    ui::restore_screen(ui::state.work_image);
    ui::mouse_show();
}

}  // namespace

bool view_documentation() {
    uint32_t size = 0;
    const pc::FarPtr block = load_documentation(size);
    if (block.is_null()) return false;
    const uint8_t* bytes = ui::far_bytes(block, size);
    const std::span<const uint8_t> text = bytes ? std::span<const uint8_t>(bytes, size) : std::span<const uint8_t>();

    PagerPosition position{0, count_lines(text)};
    show_page(text, position.top);
    bool mouse_just_read = false;
    for (bool done = false; !done;) {
        const int top_before = position.top;
        if (!mouse_just_read) {
            if (ui::key_ready()) {
                done = apply(key_action(ui::read_key()), position);
                if (!done && position.top != top_before) show_page(text, position.top);
                continue;
            }
            ui::read_mouse_state();
        }
        mouse_just_read = false;
        // While a button is held the pass goes straight on to its pause, whose last
        // reading of the mouse serves the next pass: holding an arrow scrolls one line
        // every tick.
        if (const StatusButton* button = held_status_button()) {
            done = apply(button->action, position);
            if (!done && position.top != top_before) show_page(text, position.top);
            if (!done && button->pause_ticks > 0) {
                pause_after_button(button->pause_ticks);
                mouse_just_read = true;
            }
        }
    }

    ui::dos_free(block);
    ui::wait_mouse_release();
    ui::discard_keys();
    return true;
}

}  // namespace services
