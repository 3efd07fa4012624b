// file_selector_draw.h: the file selector on the visible text screen. The caller
// hides the mouse pointer around every call.
#pragma once

#include "ui/file_selector/file_selector_state.h"

namespace ui {

// The screen cells the dialog covers (frame and shadow), to put back when it closes.
struct CoveredCells {
    static constexpr int first_column = 20;
    static constexpr int first_row = 2;
    static constexpr int columns = 43;
    static constexpr int rows = 20;
    std::array<uint16_t, columns * rows> cells{};
};
void save_covered_cells(CoveredCells& covered);
void restore_covered_cells(const CoveredCells& covered);

void draw_selector_frame();  // frame, shadow, empty list, scroll column, name label, buttons
void draw_entry_list(const SelectorState& state);  // list cells with the highlight
void draw_name_field(const SelectorState& state);  // name, underscores and the cursor
void draw_scroll_column(int thumb);
void draw_path_line(const char* path);
void draw_alt_marks(bool shown);

enum class SelectorButton { ok, cancel };
void draw_button_pressed(SelectorButton button);

// Screen places the dialog's mouse and keys refer to.
namespace selector_layout {
constexpr int list_first_row = 5;
constexpr int list_text_column = 34;
constexpr int list_text_last_column = 45;
constexpr int scroll_column = 48;
constexpr int scroll_up_row = 5;
constexpr int scroll_down_row = 14;
constexpr int thumb_first_row = 6;
constexpr int thumb_last_row = 13;
constexpr int button_row = 18;
constexpr int ok_first_column = 31;
constexpr int ok_last_column = 38;
constexpr int cancel_first_column = 42;
constexpr int cancel_last_column = 49;
}  // namespace selector_layout

}  // namespace ui
