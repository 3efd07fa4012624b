// terminal_view.cpp: drawing pictures into the terminal.
#include "hosts/terminal/terminal_view.h"

#include <algorithm>
#include <iterator>

#include "hosts/terminal/image_protocols.h"
#include "machine/cp437.h"
#include "machine/display/palette.h"

namespace terminal {
namespace {
// Turns each picture into terminal bytes and maps mouse reports back onto it. show() picks a
// layout from the terminal's size and capabilities, and begin() clears the screen and the memory
// of what is shown whenever that layout changes. Within one layout the drawing compares the new
// picture with the remembered one and sends what differs. Each drawing of a picture also records
// its place, in cells or in pixels, which pointer_at() needs for the reports that follow.
constexpr int needed_columns = 80, needed_rows = 25;

// Takes the middle of the unit at `offset` as a share of 65536: offset 0 of 80 gives 1 * 65536 /
// 160 = 409, and offset 79 gives 65126. Places outside the picture clamp to 0 or 65535, and a
// length below 1 counts as 1.
uint16_t fraction(int offset, int length) {
    const int64_t f = (int64_t(offset) * 2 + 1) * 65536 / (int64_t(std::max(length, 1)) * 2);
    return uint16_t(std::clamp<int64_t>(f, 0, 65535));
}
}  // namespace

Cell text_cell(uint8_t character, uint8_t attribute, bool mono) {
    Cell cell;
    cell.glyph = machine::cp437_to_unicode(character);
    if (!mono) {
        // Bit 7 shows as steady text on the dark background, as on the monitor.
        cell.foreground = machine::text_palette[attribute & 0x0F];
        // Three bits only: attribute 0x9E gives background 1 and foreground 14, the same as 0x1E.
        cell.background = machine::text_palette[(attribute >> 4) & 0x07];
        return cell;
    }
    const uint8_t foreground = attribute & 0x07, background = (attribute >> 4) & 0x07;
    const uint32_t lit = (attribute & 0x08) ? machine::mono_bright : machine::mono_normal;
    cell.background = 0x000000;
    // Monochrome knows few looks: 0x70 is reverse, any other attribute with foreground 0 is black
    // on black, and 0x01 is underlined. Bit 3 brightens lit text only, so 0x78 looks like 0x70.
    if (foreground == 0 && background == 7) {
        cell.foreground = 0x000000;
        cell.background = machine::mono_normal;
    } else if (foreground == 0) {
        cell.foreground = 0x000000;
    } else {
        cell.foreground = lit;
        cell.underline = foreground == 1;
    }
    return cell;
}

void TerminalView::resize(const TerminalSize& size) {
    size_ = size;
    // No layout matches none, so the next show() goes through begin() and draws everything.
    layout_ = Layout::none;
    // The cell size is worked out only while unknown, so one the terminal told is kept: 800 pixels
    // over 80 columns make cells 10 wide.
    if (size.pixel_width > 0 && size.pixel_height > 0 && capabilities_.cell_width == 0) {
        capabilities_.cell_width = size.pixel_width / std::max(size.columns, 1);
        capabilities_.cell_height = size.pixel_height / std::max(size.rows, 1);
    }
}

void TerminalView::set_cell_pixels(int width, int height) {
    // An unchanged size returns early, as dropping the layout would cost a full redraw.
    if (width <= 0 || height <= 0 || (width == capabilities_.cell_width && height == capabilities_.cell_height)) return;
    capabilities_.cell_width = width;
    capabilities_.cell_height = height;
    layout_ = Layout::none;
}

void TerminalView::begin(Layout layout, std::string& out) {
    if (layout_ == layout) return;
    if (layout_ == Layout::image && capabilities_.images == ImageProtocol::kitty) out += "\x1B_Ga=d,q=2\x1B\\";
    // The pen is reset before the erase because many terminals fill erased cells with the current
    // background colour.
    writer_.reset_pen(out);
    out += "\x1B[2J";
    writer_.forget();
    // The remembered cells and image must go with the screen, or the next comparison would skip
    // parts that were just erased.
    shown_ = CellGrid();
    shown_image_ = machine::Frame();
    if (cursor_shown_) out += "\x1B[?25l";
    cursor_shown_ = false;
    layout_ = layout;
}

bool TerminalView::too_small() const { return size_.columns < needed_columns || size_.rows < needed_rows; }

void TerminalView::show(const Picture& picture, std::string& out) {
    if (too_small()) {
        show_notice(out);
        return;
    }
    // An image needs the cell size for its placing, so without it even a terminal that takes
    // images gets half blocks.
    if (picture.text) show_text(picture, out);
    else if (capabilities_.images != ImageProtocol::none && cell_known()) show_image(picture, out);
    else show_half_blocks(picture, out);
}

void TerminalView::show_notice(std::string& out) {
    // The notice stays as drawn until resize() drops the layout, which also brings the new size
    // into its text.
    if (layout_ == Layout::notice) return;
    begin(Layout::notice, out);
    const std::string lines[] = {
        "Tangloo needs a terminal of at least 80 x 25 characters.",
        "This one has " + std::to_string(size_.columns) + " x " + std::to_string(size_.rows) + ": please make it larger.",
        "Or press Ctrl+C to quit Tangloo.",
    };
    const int top = std::max(0, size_.rows / 2 - 1);
    for (int i = 0; i < int(std::size(lines)) && top + i < size_.rows; ++i) {
        const int length = int(lines[i].size());
        const int left = std::max(0, (size_.columns - length) / 2);
        writer_.move_to(left, top + i, out);
        // Cut at the right edge, so that a long line does not wrap onto the next.
        out += lines[i].substr(0, size_t(std::max(0, size_.columns - left)));
        writer_.forget();
    }
}

void TerminalView::show_text(const Picture& picture, std::string& out) {
    begin(Layout::text, out);
    CellGrid wanted(picture.columns, picture.rows);
    for (int i = 0; i < picture.columns * picture.rows; ++i)
        wanted.cells[size_t(i)] = text_cell(picture.cells[size_t(i) * 2], picture.cells[size_t(i) * 2 + 1], picture.mono);
    left_ = (size_.columns - picture.columns) / 2;
    top_ = (size_.rows - picture.rows) / 2;
    width_ = picture.columns;
    height_ = picture.rows;
    // The cursor is hidden only when cells change; a mere cursor move leaves it on.
    const bool cursor_moves = cursor_shown_ && !(wanted == shown_);
    if (cursor_moves) out += "\x1B[?25l";  // no cursor racing over the cells being written
    if (cursor_moves) cursor_shown_ = false;
    writer_.update(shown_, wanted, left_, top_, size_.columns, out);
    if (picture.cursor_visible) {
        // Cursor shapes of the terminal: 2 is a steady block, 4 a steady underline.
        const int shape = picture.block_cursor ? 2 : 4;
        if (shape != cursor_shape_) out += "\x1B[" + std::to_string(shape) + " q";
        cursor_shape_ = shape;
        writer_.move_to(left_ + picture.cursor_column, top_ + picture.cursor_row, out);
        if (!cursor_shown_) out += "\x1B[?25h";
        cursor_shown_ = true;
    } else if (cursor_shown_) {
        out += "\x1B[?25l";
        cursor_shown_ = false;
    }
}

void TerminalView::show_half_blocks(const Picture& picture, std::string& out) {
    begin(Layout::half_blocks, out);
    // With no cell size known, a cell counts as 1 x 2, which makes each half cell square.
    const int unit_width = cell_known() ? capabilities_.cell_width : 1;
    const int unit_height = cell_known() ? capabilities_.cell_height : 2;
    // Half a cell high each: the unit is (cell width, cell height / 2), doubled to stay whole.
    Size fit = fit_four_by_three({size_.columns, size_.rows * 2}, unit_width * 2, unit_height);
    // Each cell holds two picture rows, so an odd height loses one: 49 becomes 48.
    fit.height -= fit.height % 2;
    const CellGrid wanted = half_blocks(shrink_keeping_lines(picture.frame, fit));
    left_ = (size_.columns - wanted.columns) / 2;
    top_ = (size_.rows - wanted.rows) / 2;
    width_ = wanted.columns;
    height_ = wanted.rows;
    writer_.update(shown_, wanted, left_, top_, size_.columns, out);
}

void TerminalView::show_image(const Picture& picture, std::string& out) {
    begin(Layout::image, out);
    const int cw = capabilities_.cell_width, ch = capabilities_.cell_height;
    // The last row stays free: an image that reaches it would scroll the screen.
    const Size fit = fit_four_by_three({size_.columns * cw, (size_.rows - 1) * ch}, 1, 1);
    // Rounded up to whole cells: 500 pixels at 8 a cell take 63 columns.
    const int columns = (fit.width + cw - 1) / cw, rows = (fit.height + ch - 1) / ch;
    const int left_cell = (size_.columns - columns) / 2, top_cell = (size_.rows - 1 - rows) / 2;
    left_ = left_cell * cw;
    top_ = top_cell * ch;
    width_ = fit.width;
    height_ = fit.height;
    machine::Frame scaled = scale_nearest(picture.frame, fit);
    if (capabilities_.images == ImageProtocol::kitty) {
        // begin() empties the remembered image, so this skips only a picture that is still on the
        // screen.
        if (scaled.pixels == shown_image_.pixels) return;
        writer_.move_to(left_cell, top_cell, out);
        const int id = kitty_id_;
        // The ids alternate between 1 and 2. The new image is sent before the old one is deleted,
        // so no gap shows between them.
        kitty_id_ = 3 - kitty_id_;
        out += kitty_image(scaled, id, 0, 0);
        out += kitty_delete(kitty_id_);
        shown_image_ = std::move(scaled);
        return;
    }
    // Sixel: only the cell rows and columns that changed.
    int first_row = 0, last_row = fit.height - 1, first_column = 0, last_column = fit.width - 1;
    if (shown_image_.width == fit.width && shown_image_.height == fit.height) {
        // The bounds start inside out, so the first differing pixel sets all four; last_row still
        // at -1 means nothing changed.
        first_row = fit.height;
        last_row = -1;
        first_column = fit.width;
        last_column = -1;
        for (int y = 0; y < fit.height; ++y)
            for (int x = 0; x < fit.width; ++x) {
                const size_t i = size_t(y) * size_t(fit.width) + size_t(x);
                if (scaled.pixels[i] == shown_image_.pixels[i]) continue;
                first_row = std::min(first_row, y);
                last_row = std::max(last_row, y);
                first_column = std::min(first_column, x);
                last_column = std::max(last_column, x);
            }
        if (last_row < 0) return;
    }
    // Widened to cell edges, since the cursor can only be put on a cell: with cells 16 high,
    // changed rows 20 to 40 become 16 up to 48, cut at the image's end.
    const int y0 = first_row / ch * ch, y1 = std::min(fit.height, (last_row / ch + 1) * ch);
    const int x0 = first_column / cw * cw, x1 = std::min(fit.width, (last_column / cw + 1) * cw);
    machine::Frame part{x1 - x0, y1 - y0, std::vector<uint32_t>(size_t(x1 - x0) * size_t(y1 - y0))};
    for (int y = y0; y < y1; ++y)
        std::copy_n(&scaled.pixels[size_t(y) * size_t(fit.width) + size_t(x0)], x1 - x0,
                    &part.pixels[size_t(y - y0) * size_t(part.width)]);
    writer_.move_to(left_cell + x0 / cw, top_cell + y0 / ch, out);
    out += sixel_image(part, capabilities_.sixel_registers);
    writer_.forget();
    // The whole image is kept although only a part was sent, as the rest already matched.
    shown_image_ = std::move(scaled);
}

std::optional<machine::PointerAt> TerminalView::pointer_at(const MouseReport& report) const {
    if (layout_ == Layout::none || layout_ == Layout::notice) return std::nullopt;
    if (layout_ == Layout::image) {
        const int cw = capabilities_.cell_width, ch = capabilities_.cell_height;
        // A report in cells is taken at the cell's middle: column 10 with cells 8 wide is pixel
        // 84.
        const int x = pixel_mouse_ ? report.x : report.x * cw + cw / 2;
        const int y = pixel_mouse_ ? report.y : report.y * ch + ch / 2;
        return machine::PointerAt{fraction(x - left_, width_), fraction(y - top_, height_)};
    }
    // Text and half blocks keep their place in cells, so the report is used as it comes.
    return machine::PointerAt{fraction(report.x - left_, width_), fraction(report.y - top_, height_)};
}

}  // namespace terminal
