// documentation_pager.h: how the pager lays a document out on the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "ui/screen.h"

namespace services {

constexpr int page_lines = 24;
constexpr int status_row = 24;

// Lines end with CR LF; a document has as many lines as it has CR bytes.
int count_lines(std::span<const uint8_t> text);
// The page from line `top` into `image`: 24 rows of text in 0Fh (form feeds not
// shown, columns past 79 dropped) and the status line.
void draw_page(std::span<const uint8_t> text, int top, ui::ScreenImage& image);

// The pager's scrolling, as the keys and status-line buttons move it.
struct PagerPosition {
    int top = 0;
    int lines = 0;
    bool line_up();
    bool line_down();
    void page_up();
    void page_down();
    void home() { top = 0; }
    void end() { top = lines > page_lines ? lines - page_lines : 0; }
};

}  // namespace services
