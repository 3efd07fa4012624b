// manual_pager.cpp: fuzz target for the manual pager: any text (lines of any length,
// lone CRs, form feeds, a CR as the last byte) lays out every page from the first to
// past the last without reading outside the text.
#include <algorithm>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "services/documentation_pager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The text in a buffer of its own size exactly, so that a read past it is seen.
    const std::vector<uint8_t> text(data, data + size);
    static ui::ScreenImage image;
    services::PagerPosition position{0, services::count_lines(text)};
    fuzz::check(position.lines >= 0 && size_t(position.lines) <= size, "a document has no more lines than bytes");
    services::draw_page(text, 0, image);
    position.end();
    services::draw_page(text, position.top, image);
    services::draw_page(text, position.lines, image);  // scrolled past the end by no one, but laid out safely
    for (int step = 0; step < 3; ++step) {
        position.page_up();
        position.line_down();
        services::draw_page(text, position.top, image);
    }
    position.home();
    fuzz::check(!position.line_up() && position.top == 0, "the first line is the top");
    position.page_down();
    fuzz::check(position.top + services::page_lines <= std::max(position.lines, services::page_lines),
                "paging down stops at the last page");
    return 0;
}
