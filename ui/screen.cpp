// screen.cpp: text primitives on screen images and on the visible page.
#include "ui/screen.h"

#include "pc/memory.h"
#include "ui/ui_state.h"
#include "ui/visible_screen.h"

namespace ui {


pc::FarPtr visible_page() {
    return pc::text_page(pc::peek8(pc::bda::video_mode), pc::peek16(pc::bda::page_offset));
}

namespace {

// One cell of a target: an image, or the visible page when `image` is null.
class Cells {
public:
    // The page address is looked up once per object, so a whole string or button is written to one
    // page. With an image, PC memory is not touched.
    explicit Cells(ScreenImage* image) : image_(image), page_(image ? pc::FarPtr{} : visible_page()) {}

    // Byte 0 of a cell is its character, byte 1 its attribute. Neither get nor set checks the
    // index; callers test it first.
    uint8_t get(int index, int byte) const {
        if (image_) return image_->bytes[size_t(index * 2 + byte)];
        return pc::peek8(page_ + uint16_t(index * 2 + byte));
    }
    void set(int index, int byte, uint8_t value) {
        if (image_) image_->bytes[size_t(index * 2 + byte)] = value;
        else pc::poke8(page_ + uint16_t(index * 2 + byte), value);
    }

private:
    ScreenImage* image_;
    pc::FarPtr page_;
};

// Tests only the running index, not the column: column 80 of row 3 passes as index 320, which is
// column 0 of row 4.
constexpr bool inside(int index) { return index >= 0 && index < screen_cells; }

// Frame characters: corners top-left, top-right, bottom-left, bottom-right, horizontal, vertical.
struct FrameSet {
    uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
constexpr FrameSet double_frame{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
constexpr FrameSet single_frame{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};

// Writes every cell of the rectangle, the inside as blanks, so a box wipes out whatever it covers.
void draw_frame(int column, int row, int width, int height, uint8_t attribute, ScreenImage* target, const FrameSet& f) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t ch = ' ';
            const bool top = y == 0, bottom = y == height - 1, left = x == 0, right = x == width - 1;
            if (top || bottom) {
                ch = left ? (top ? f.top_left : f.bottom_left) : right ? (top ? f.top_right : f.bottom_right) : f.horizontal;
            } else if (left || right) {
                ch = f.vertical;
            }
            put_char(column + x, row + y, attribute, ch, target);
        }
    }
}

// Keeps the character and only the low three attribute bits, so 1Fh becomes 07h: no background, no
// bright text. The column is checked by itself, since a shadow past column 79 would otherwise
// darken the start of the next row.
void dim_cell(int column, int row, ScreenImage* target) {
    if (column < 0 || column >= screen_columns || row < 0 || row >= screen_rows) return;
    Cells cells(target);
    const int index = row * screen_columns + column;
    cells.set(index, 1, cells.get(index, 1) & 0x07);
}

}  // namespace

// Returns a reference into the image without a range check, so column and row must lie on the
// screen.
uint8_t& image_char(ScreenImage& image, int column, int row) { return image.bytes[size_t((row * screen_columns + column) * 2)]; }
uint8_t& image_attribute(ScreenImage& image, int column, int row) {
    return image.bytes[size_t((row * screen_columns + column) * 2 + 1)];
}

void put_text(int column, int row, uint8_t attribute, const char* text, ScreenImage* target) {
    Cells cells(target);
    int index = row * screen_columns + column;
    for (const char* p = text; *p; ++p, ++index) {
        // Skips rather than stops, so text starting before cell 0 still shows its tail. Text
        // running past column 79 goes on in the next row.
        if (!inside(index)) continue;  // nothing beyond the last cell
        cells.set(index, 0, uint8_t(*p));
        cells.set(index, 1, attribute);
    }
}

void put_char(int column, int row, uint8_t attribute, uint8_t character, ScreenImage* target) {
    const int index = row * screen_columns + column;
    if (!inside(index)) return;
    Cells cells(target);
    cells.set(index, 0, character);
    cells.set(index, 1, attribute);
}

// A cell with a background loses it; one without takes it from `attribute`. With 4Fh, 07h becomes
// 47h and a second call brings back 07h. The old background is not remembered, so undoing a
// removal needs an `attribute` with that same background.
void toggle_background(int column, int row, int width, uint8_t attribute, ScreenImage* target) {
    Cells cells(target);
    for (int i = 0; i < width; ++i) {
        const int index = row * screen_columns + column + i;
        if (!inside(index)) continue;
        const uint8_t old = cells.get(index, 1);
        cells.set(index, 1, (old & 0x70) ? uint8_t(old & 0x0F) : uint8_t(old | (attribute & 0x70)));
    }
}

KeepButtonBackground::KeepButtonBackground() : kept_(state.remembered_background) {}
// Being a destructor, this also runs when an exception leaves the dialog.
KeepButtonBackground::~KeepButtonBackground() { state.remembered_background = kept_; }

// Presses a three-row button whose top is `row`, and releases it when called again. On 4Fh the
// first call remembers 40h and leaves 0Fh; the second finds no background in the first cell, keeps
// the remembered 40h and restores 4Fh. Another button pressed in between would replace that value.
void invert_button(int column, int width, int row) {
    Cells cells(nullptr);
    const int first = row * screen_columns + column;
    if (inside(first) && (cells.get(first, 1) & 0xF0) != 0) state.remembered_background = cells.get(first, 1) & 0xF0;
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < width; ++i) {
            const int index = (row + r) * screen_columns + column + i;
            if (!inside(index)) continue;
            const uint8_t old = cells.get(index, 1);
            cells.set(index, 1, (old & 0x70) ? uint8_t(old & 0x0F) : uint8_t((old & 0x0F) | state.remembered_background));
        }
    }
}

void draw_double_box(int column, int row, int width, int height, uint8_t attribute, ScreenImage* target) {
    draw_frame(column, row, width, height, attribute, target, double_frame);
}

void draw_single_box(int column, int row, int width, int height, uint8_t attribute, ScreenImage* target) {
    draw_frame(column, row, width, height, attribute, target, single_frame);
}

// The shadow lies outside the given size, two columns to the right and one row below. A 40 x 10
// box at column 20, row 6 ends at column 59, row 15; its shadow takes columns 60 and 61 on rows 7
// to 15, and columns 22 to 61 on row 16.
void draw_shadow_box(int column, int row, int width, int height, uint8_t attribute, ScreenImage* target) {
    draw_double_box(column, row, width, height, attribute, target);
    for (int y = row + 1; y <= row + height - 1; ++y) {
        dim_cell(column + width, y, target);
        dim_cell(column + width + 1, y, target);
    }
    for (int x = column + 2; x <= column + width + 1; ++x) dim_cell(x, row + height, target);
}

void fill_image(ScreenImage& image, uint8_t character, uint8_t attribute) {
    for (size_t i = 0; i < image.bytes.size(); i += 2) {
        image.bytes[i] = character;
        image.bytes[i + 1] = attribute;
    }
}

// Blanks the whole image except a border of two-cell shaded blocks. Rows 0 and 24 shade columns 0,
// 1, 4, 5 and so on, and rows 1 and 23 the columns between. From row 2 to 22, even rows shade the
// left edge and odd rows the right.
void fill_backdrop(ScreenImage& image, uint8_t attribute) {
    for (int row = 0; row < screen_rows; ++row) {
        for (int column = 0; column < screen_columns; ++column) {
            bool shade = false;
            if (row == 0 || row == 24) shade = column % 4 <= 1;
            else if (row == 1 || row == 23) shade = column % 4 >= 2;
            else if (row % 2 == 0) shade = column <= 1;
            else shade = column >= 78;
            image_char(image, column, row) = shade ? 0xB1 : 0x20;
            image_attribute(image, column, row) = attribute;
        }
    }
}

// Returns 0 for a cell off the screen; a white blank on blue reads as 1F20h.
uint16_t read_cell(int column, int row) {
    const int index = row * screen_columns + column;
    if (!inside(index)) return 0;
    Cells cells(nullptr);
    return uint16_t(cells.get(index, 1) << 8 | cells.get(index, 0));
}

// Takes the value as read_cell packs it, attribute in the high byte; put_char ignores a cell off
// the screen.
void write_cell(int column, int row, uint16_t cell) { put_char(column, row, uint8_t(cell >> 8), uint8_t(cell), nullptr); }

// Copies all 4000 bytes of the page active at this moment. Callers hide the mouse first, so that
// its pointer is not saved with the cells.
void save_screen(ScreenImage& image) { pc::copy_from_pc(image.bytes.data(), visible_page(), image.bytes.size()); }

void restore_screen(const ScreenImage& image) { pc::copy_to_pc(visible_page(), image.bytes.data(), image.bytes.size()); }

}  // namespace ui
