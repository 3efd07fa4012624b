// documentation_pager.cpp: page layout and scrolling of the documentation pager.
#include "services/documentation_pager.h"

namespace services {
namespace {

constexpr uint8_t carriage_return = 0x0D;
constexpr uint8_t form_feed = 0x0C;
constexpr uint8_t text_attribute = 0x0F;
constexpr uint8_t status_attribute = 0x1F;

// The words stand where the mouse finds them: Esc=Quit 5-12, the arrows at 20 and
// 28, PageUp 36-41, PageDown 47-54, Home 61-64, End 71-73.
constexpr char status_line[] =
    "     Esc=Quit       \x18       \x19       PageUp     PageDown      Home      End      ";
static_assert(sizeof status_line == ui::screen_columns + 1);

// The position after the CR that ends the line at `at` and the LF that follows it.
size_t skip_line(std::span<const uint8_t> text, size_t at) {
    while (at < text.size() && text[at] != carriage_return) ++at;
    return at < text.size() ? at + 2 : text.size();
}

}  // namespace

int count_lines(std::span<const uint8_t> text) {
    int lines = 0;
    for (const uint8_t byte : text) lines += byte == carriage_return;
    return lines;
}

void draw_page(std::span<const uint8_t> text, int top, ui::ScreenImage& image) {
    size_t at = 0;
    for (int line = 0; line < top && at < text.size(); ++line) at = skip_line(text, at);
    for (int row = 0; row < page_lines; ++row)
        for (int column = 0; column < ui::screen_columns; ++column) {
            ui::image_char(image, column, row) = ' ';
            ui::image_attribute(image, column, row) = text_attribute;
        }
    ui::put_text(0, status_row, status_attribute, status_line, &image);
    for (int row = 0; row < page_lines && at < text.size(); ++row) {
        int column = 0;
        for (; at < text.size() && text[at] != carriage_return; ++at) {
            if (text[at] == form_feed) continue;
            if (column < ui::screen_columns) ui::image_char(image, column++, row) = text[at];
        }
        at = at < text.size() ? at + 2 : text.size();
    }
}

bool PagerPosition::line_up() {
    if (top <= 0) return false;
    --top;
    return true;
}

bool PagerPosition::line_down() {
    if (top + page_lines >= lines) return false;
    ++top;
    return true;
}

void PagerPosition::page_up() {
    for (int i = 0; i < page_lines && line_up(); ++i) {}
}

void PagerPosition::page_down() {
    for (int i = 0; i < page_lines && line_down(); ++i) {}
}

}  // namespace services
