// screen.h: the 80 x 25 text screen, off-screen screen images and the drawing
// primitives. A null target means the visible screen, which lives at B800h (B000h
// when the BIOS mode byte is 7) from the active page's offset, looked up on every call.
#pragma once

#include <array>
#include <cstdint>

namespace ui {

constexpr int screen_columns = 80;
constexpr int screen_rows = 25;
constexpr int screen_cells = screen_columns * screen_rows;

// 2000 cells of character then attribute, row-major.
struct ScreenImage {
    std::array<uint8_t, screen_cells * 2> bytes{};
};

// Drawing; target nullptr = the visible screen.
void put_text(int column, int row, uint8_t attribute, const char* text, ScreenImage* target);
void put_char(int column, int row, uint8_t attribute, uint8_t character, ScreenImage* target);
void toggle_background(int column, int row, int width, uint8_t attribute, ScreenImage* target);
void invert_button(int column, int width, int row);
// Keeps, for its lifetime, the background invert_button remembers. A dialog that
// presses its own buttons and then puts back the screen it covered holds one, so a
// button left pressed under the dialog is later released in its own colour.
class KeepButtonBackground {
public:
    KeepButtonBackground();
    ~KeepButtonBackground();
    KeepButtonBackground(const KeepButtonBackground&) = delete;
    KeepButtonBackground& operator=(const KeepButtonBackground&) = delete;

private:
    uint8_t kept_;
};
void draw_shadow_box(int column, int row, int width, int height, uint8_t attribute, ScreenImage* target);
void draw_double_box(int column, int row, int width, int height, uint8_t attribute, ScreenImage* target);
void draw_single_box(int column, int row, int width, int height, uint8_t attribute, ScreenImage* target);
void fill_backdrop(ScreenImage& image, uint8_t attribute);
// Every cell of `image` the same character in the same attribute.
void fill_image(ScreenImage& image, uint8_t character, uint8_t attribute);
uint16_t read_cell(int column, int row);  // attribute * 256 + character of a visible cell
void write_cell(int column, int row, uint16_t cell);  // the same, written back

// Whole screens.
void save_screen(ScreenImage& image);
void restore_screen(const ScreenImage& image);
void present_screen(const ScreenImage& image);  // with the next transition effect

// Cell access for images (and the visible screen through the functions above).
uint8_t& image_char(ScreenImage& image, int column, int row);
uint8_t& image_attribute(ScreenImage& image, int column, int row);

}  // namespace ui
