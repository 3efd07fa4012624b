// services_pager_test.cpp: the documentation pager's page layout and scrolling limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/documentation_pager.h"

namespace {

// Numbering starts at 0, so the number in a line's text equals the top value that puts that line
// on the first row.
std::vector<uint8_t> document(int lines, const std::string& prefix = "Line ") {
    std::string text;
    for (int i = 0; i < lines; ++i) text += prefix + std::to_string(i) + "\r\n";
    return {text.begin(), text.end()};
}
// A cell is two bytes, character then attribute, so only the even bytes are read. On a blank row
// find_last_not_of returns npos, adding 1 wraps it to 0, and erase(0) leaves an empty string.
std::string row_text(const ui::ScreenImage& image, int row) {
    std::string text;
    for (int column = 0; column < 80; ++column) text += char(image.bytes[size_t((row * 80 + column) * 2)]);
    return text.erase(text.find_last_not_of(' ') + 1);
}

// The last top is the line count less the 24 text rows, but never below 0: 100 lines stop at 76,
// 25 at 1. A page is 24 lines, so 10 goes to 34, while 70 would reach 94 and is held at 76.
TEST(DocumentationPager, ScrollingLimits) {
    struct Case {
        int lines;
        int top;
        void (*move)(services::PagerPosition&);
        int expected_top;
    };
    const Case cases[] = {
        {24, 0, [](services::PagerPosition& p) { p.end(); }, 0},        // 24 lines cannot scroll
        {24, 0, [](services::PagerPosition& p) { p.line_down(); }, 0},
        {24, 0, [](services::PagerPosition& p) { p.page_down(); }, 0},
        {10, 0, [](services::PagerPosition& p) { p.end(); }, 0},
        {0, 0, [](services::PagerPosition& p) { p.end(); }, 0},
        {25, 0, [](services::PagerPosition& p) { p.end(); }, 1},
        {100, 0, [](services::PagerPosition& p) { p.end(); }, 76},      // shows lines 76-99
        {100, 70, [](services::PagerPosition& p) { p.page_down(); }, 76},
        {100, 10, [](services::PagerPosition& p) { p.page_down(); }, 34},
        {100, 76, [](services::PagerPosition& p) { p.line_down(); }, 76},
        {100, 30, [](services::PagerPosition& p) { p.page_up(); }, 6},
        {100, 6, [](services::PagerPosition& p) { p.page_up(); }, 0},
        {100, 0, [](services::PagerPosition& p) { p.line_up(); }, 0},
        {100, 50, [](services::PagerPosition& p) { p.home(); }, 0},
    };
    for (const Case& c : cases) {
        // The position takes top before the line count, the reverse of the order in Case.
        services::PagerPosition position{c.top, c.lines};
        c.move(position);
        EXPECT_EQ(position.top, c.expected_top) << c.lines << " lines from " << c.top;
    }
}

TEST(DocumentationPager, PageLayout) {
    const auto text = document(100);
    EXPECT_EQ(services::count_lines(text), 100);
    ui::ScreenImage image;
    services::draw_page(text, 76, image);
    EXPECT_EQ(row_text(image, 0), "Line 76");
    EXPECT_EQ(row_text(image, 23), "Line 99");
    EXPECT_EQ(image.bytes[1], 0x0F);
    // Byte 3839 is the attribute of the last cell in row 23, so the blanks after the text need the
    // text colour too.
    EXPECT_EQ(image.bytes[size_t((23 * 80 + 79) * 2 + 1)], 0x0F);
    const std::string status = "     Esc=Quit       \x18       \x19       PageUp     PageDown      Home      End";
    EXPECT_EQ(row_text(image, 24), status);
    EXPECT_EQ(image.bytes[size_t(24 * 80 * 2 + 1)], 0x1F);

    // Rows past the end of the text stay blank.
    services::draw_page(document(3), 0, image);
    EXPECT_EQ(row_text(image, 2), "Line 2");
    EXPECT_EQ(row_text(image, 3), "");
    EXPECT_EQ(row_text(image, 23), "");
}

TEST(DocumentationPager, LongLinesFormFeedsAndOddBytes) {
    // "a\x0C" and "b" are separate literals because a hex escape would otherwise take the b as
    // another digit.
    std::string text = std::string(100, 'x') + "\r\n" + "a\x0C" "b\r\n" + "\x0CTitle\r\n" + "\x01\xB1\t|\r\n" + "no end";
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    // Only line ends are counted: the fifth piece, "no end", has none, yet it is still drawn on
    // row 4 below.
    EXPECT_EQ(services::count_lines(bytes), 4);
    ui::ScreenImage image;
    services::draw_page(bytes, 0, image);
    // The 20 characters past column 80 are dropped, not wrapped, so the next row begins with the
    // next line.
    EXPECT_EQ(row_text(image, 0), std::string(80, 'x'));
    EXPECT_EQ(row_text(image, 1), "ab") << "a form feed takes no column";
    EXPECT_EQ(row_text(image, 2), "Title");
    EXPECT_EQ(row_text(image, 3), "\x01\xB1\t|") << "other bytes show as their characters";
    EXPECT_EQ(row_text(image, 4), "no end");
    services::draw_page(bytes, 1, image);
    EXPECT_EQ(row_text(image, 0), "ab");

    // A document cut off after its CR, or nothing at all, draws without running off.
    const std::vector<uint8_t> cut = {'a', '\r'};
    services::draw_page(cut, 0, image);
    EXPECT_EQ(row_text(image, 0), "a");
    // A top beyond the last line gives a blank page.
    services::draw_page(cut, 5, image);
    EXPECT_EQ(row_text(image, 0), "");
    services::draw_page({}, 0, image);
    EXPECT_EQ(row_text(image, 0), "");
}

}  // namespace
