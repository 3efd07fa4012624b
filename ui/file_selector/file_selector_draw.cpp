// file_selector_draw.cpp: drawing the file selector: frame, list, scroll column,
// name field, path line, buttons and their marks.
#include "ui/file_selector/file_selector_draw.h"

#include <cstring>

#include "ui/screen.h"

namespace ui {

namespace {

// Paints the dialog straight onto the visible text screen, in 16-bit cells with the character in
// the low byte and the attribute in the high byte. The covered cells have to be saved before the
// frame is drawn, so that they can be put back on closing. After the frame, the list and the name
// field repaint their own cells whenever the state changes. Each such repaint resets the
// attributes, which removes the old highlight or cursor before a new one is XORed in.
constexpr uint8_t box_attribute = 0x1F;
constexpr uint8_t arrow_attribute = 0x71;  // the box attribute turned over, no blink
constexpr uint8_t list_attribute = 0x00;
// Flips the three background bits: 0x0F becomes 0x7F, and a second XOR would bring 0x0F back.
constexpr uint8_t highlight_xor = 0x70;
constexpr int list_first_column = 33;
constexpr int list_last_column = 46;
constexpr int name_row = 16;
constexpr int name_column = 37;

// The values use the foreground bits alone, so entries stand on the same black background as the
// cleared list cells.
uint8_t entry_attribute(EntryKind kind) {
    switch (kind) {
    case EntryKind::drive: return 0x01;
    case EntryKind::directory: return 0x04;
    case EntryKind::file: return 0x0F;
    }
    return 0x0F;
}

void xor_attribute(int column, int row, uint8_t bits) {
    const uint16_t cell = ui::read_cell(column, row);
    ui::write_cell(column, row, uint16_t(cell ^ (uint16_t(bits) << 8)));
}

void set_attribute(int column, int row, uint8_t attribute) {
    const uint16_t cell = ui::read_cell(column, row);
    ui::write_cell(column, row, uint16_t((cell & 0x00FF) | (uint16_t(attribute) << 8)));
}

// With 0x07 this makes the shadow: 0x1F turns into 0x07, losing background and brightness, while
// the character stays readable.
void and_attribute(int column, int row, uint8_t bits) {
    const uint16_t cell = ui::read_cell(column, row);
    ui::write_cell(column, row, uint16_t(cell & ((uint16_t(bits) << 8) | 0x00FF)));
}

// Blanks columns 33 to 46, one more on either side than the text columns 34 to 45, because the
// highlight bar is that wide too.
void clear_list_cells() {
    for (int row = selector_layout::list_first_row; row < selector_layout::list_first_row + visible_entries; ++row)
        for (int column = list_first_column; column <= list_last_column; ++column)
            ui::put_char(column, row, list_attribute, ' ', nullptr);
}

}  // namespace

// The 43 by 20 cells are the 41 by 19 frame plus two shadow columns on the right and one shadow
// row below. If the frame in draw_selector_frame moves or grows, the CoveredCells constants must
// follow.
void save_covered_cells(CoveredCells& covered) {
    for (int r = 0; r < CoveredCells::rows; ++r)
        for (int c = 0; c < CoveredCells::columns; ++c)
            covered.cells[size_t(r * CoveredCells::columns + c)] =
                ui::read_cell(CoveredCells::first_column + c, CoveredCells::first_row + r);
}

void restore_covered_cells(const CoveredCells& covered) {
    for (int r = 0; r < CoveredCells::rows; ++r)
        for (int c = 0; c < CoveredCells::columns; ++c)
            ui::write_cell(CoveredCells::first_column + c, CoveredCells::first_row + r,
                           covered.cells[size_t(r * CoveredCells::columns + c)]);
}

void draw_selector_frame() {
    ui::draw_single_box(20, 2, 41, 19, box_attribute, nullptr);
    for (int row = 3; row <= 20; ++row) {
        and_attribute(61, row, 0x07);
        and_attribute(62, row, 0x07);
    }
    for (int column = 22; column <= 62; ++column) and_attribute(column, 21, 0x07);

    ui::draw_single_box(32, 4, 18, 12, box_attribute, nullptr);
    // The divider in column 47 parts the list cells from the scroll column at 48.
    ui::put_char(47, 4, box_attribute, 0xC2, nullptr);
    for (int row = 5; row <= 14; ++row) ui::put_char(47, row, box_attribute, 0xB3, nullptr);
    ui::put_char(47, 15, box_attribute, 0xC1, nullptr);
    clear_list_cells();
    draw_scroll_column(0);

    ui::put_text(32, name_row, box_attribute, "File:", nullptr);
    ui::put_text(name_column, name_row, box_attribute, "____________", nullptr);

    ui::draw_double_box(30, 17, 10, 3, box_attribute, nullptr);
    ui::put_text(34, 18, box_attribute, "Ok", nullptr);
    ui::draw_single_box(41, 17, 10, 3, box_attribute, nullptr);
    ui::put_text(43, 18, box_attribute, "Cancel", nullptr);
}

void draw_entry_list(const SelectorState& state) {
    clear_list_cells();
    for (int i = 0; i < visible_entries; ++i) {
        const int index = state.top + i;
        if (index >= state.list.count()) break;
        const EntryText& text = state.list.text(index);
        const uint8_t attribute = entry_attribute(state.list.kind(index));
        for (int c = 0; c < entry_chars; ++c)
            ui::put_char(selector_layout::list_text_column + c, selector_layout::list_first_row + i, attribute,
                         uint8_t(text[size_t(c)]), nullptr);
    }
    // The bar comes after the texts because put_char sets the whole attribute. With top 20 and
    // selection 23 it lands on row 5 + 23 - 20 = 8. A selection scrolled out of view, or
    // no_selection, fails the range test and draws no bar.
    if (state.selection >= state.top && state.selection < state.top + visible_entries) {
        const int row = selector_layout::list_first_row + state.selection - state.top;
        for (int column = list_first_column; column <= list_last_column; ++column)
            xor_attribute(column, row, highlight_xor);
    }
}

void draw_name_field(const SelectorState& state) {
    for (int i = 0; i < name_field_chars; ++i) {
        const uint8_t ch = i < state.name.length() ? uint8_t(state.name.text()[i]) : uint8_t('_');
        ui::put_char(name_column + i, name_row, box_attribute, ch, nullptr);
    }
    // All twelve cells have just been rewritten, so one cell alone is inverted. NameField keeps
    // the cursor within 0 to 11, so it stays inside the field even when the name is full.
    xor_attribute(name_column + state.name.cursor(), name_row, highlight_xor);
}

// `thumb` counts from 0 to 7 over rows 6 to 13: thumb 3 marks row 9.
void draw_scroll_column(int thumb) {
    using namespace selector_layout;
    ui::put_char(scroll_column, scroll_up_row, arrow_attribute, 0x18, nullptr);
    ui::put_char(scroll_column, scroll_down_row, arrow_attribute, 0x19, nullptr);
    for (int row = thumb_first_row; row <= thumb_last_row; ++row)
        ui::put_char(scroll_column, row, box_attribute, row == thumb_first_row + thumb ? 0xB0 : 0xB2, nullptr);
}

void draw_path_line(const char* path) {
    constexpr int max_chars = 37;
    for (int column = 21; column <= 59; ++column) ui::put_char(column, 3, box_attribute, ' ', nullptr);
    char shown[max_chars + 1] = {};
    // The buffer has one zeroed byte more than is copied, so a path of 37 characters or more is
    // cut but still ends in NUL.
    std::strncpy(shown, path, max_chars);
    const int length = int(std::strlen(shown));
    // Centres the text: 10 characters start at column 21 + 28 / 2 = 35, and the longest, 37, at
    // column 21.
    ui::put_text(21 + (38 - length) / 2, 3, box_attribute, shown, nullptr);
}

void draw_alt_marks(bool shown) {
    // Shown, the first letters of both buttons go from 0x1F to 0x10, black on the unchanged blue
    // background.
    const uint8_t attribute = shown ? uint8_t(box_attribute & 0xF0) : box_attribute;
    set_attribute(34, 18, attribute);
    set_attribute(43, 18, attribute);
}

void draw_button_pressed(SelectorButton button) {
    const int left = button == SelectorButton::ok ? 30 : 41;
    // Looks at the background bits of the button's corner before anything is written. The normal
    // 0x1F is not black, so the button turns 0x0F; a further call finds black and turns it 0x70.
    const bool black = (ui::read_cell(left, 17) >> 12 & 0x07) == 0;
    const uint8_t attribute = black ? 0x70 : 0x0F;
    for (int row = 17; row <= 19; ++row)
        for (int column = left; column < left + 10; ++column) set_attribute(column, row, attribute);
}

}  // namespace ui
