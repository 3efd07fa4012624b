// cell_writer.cpp: the cell diff: changed cells only, cursor moves and SGR by cost.
#include "hosts/terminal/cell_writer.h"

#include "machine/cp437.h"

namespace terminal {

void CellWriter::forget() {
    cursor_known_ = false;
    pen_known_ = false;
}

void CellWriter::reset_pen(std::string& out) {
    out += "\x1B[0m";
    pen_known_ = false;
}

void CellWriter::move_to(int column, int row, std::string& out) {
    if (cursor_known_ && cursor_column_ == column && cursor_row_ == row) return;
    out += cheapest_move(column, row, {});
    cursor_known_ = true;
    cursor_column_ = column;
    cursor_row_ = row;
}

std::string CellWriter::cheapest_move(int column, int row, const std::string& gap) const {
    std::string best = "\x1B[" + std::to_string(row + 1);
    if (column > 0) best += ';' + std::to_string(column + 1);
    best += 'H';
    if (!cursor_known_) return best;
    auto consider = [&best](std::string candidate) {
        if (candidate.size() < best.size()) best = std::move(candidate);
    };
    // Along the row: forward or back by n, or straight over cells that are right
    // already; from the row's start after a carriage return. The output is raw, so
    // a line feed keeps the column.
    auto along = [column](int from) -> std::string {
        if (from == column) return {};
        const int n = column > from ? column - from : from - column;
        const char direction = column > from ? 'C' : 'D';
        return "\x1B[" + (n == 1 ? std::string() : std::to_string(n)) + direction;
    };
    std::string vertical;
    if (row == cursor_row_ + 1) vertical = "\n";
    else if (row != cursor_row_) {
        const int n = row > cursor_row_ ? row - cursor_row_ : cursor_row_ - row;
        vertical = "\x1B[" + (n == 1 ? std::string() : std::to_string(n)) + (row > cursor_row_ ? 'B' : 'A');
    }
    consider(vertical + along(cursor_column_));
    consider(vertical + (column == 0 ? "\r" : "\r" + along(0)));
    if (row == cursor_row_ && !gap.empty()) consider(gap);
    return best;
}

void CellWriter::set_pen(const Cell& cell, std::string& out) {
    const bool fg = !pen_known_ || pen_.foreground != cell.foreground;
    const bool bg = !pen_known_ || pen_.background != cell.background;
    const bool underline = !pen_known_ || pen_.underline != cell.underline;
    if (!fg && !bg && !underline) return;
    std::string sgr = "\x1B[";
    auto separate = [&sgr] {
        if (sgr.size() > 2) sgr += ';';
    };
    if (underline) {
        separate();
        sgr += cell.underline ? "4" : "24";
    }
    if (palette_ && (fg || bg)) {
        // The text's colour in a palette of the terminal's own depends on its background.
        separate();
        append_colour_pair(sgr, *palette_, cell.foreground, cell.background);
    } else {
        if (fg) {
            separate();
            append_colour(sgr, depth_, false, cell.foreground);
        }
        if (bg) {
            separate();
            append_colour(sgr, depth_, true, cell.background);
        }
    }
    out += sgr + 'm';
    pen_ = cell;
    pen_known_ = true;
}

void CellWriter::update(CellGrid& shown, const CellGrid& wanted, int left, int top, int screen_columns, std::string& out) {
    if (shown.columns != wanted.columns || shown.rows != wanted.rows) {
        // Nothing known of what is there: every cell is sent, the first one so that it
        // differs from whatever the grid holds.
        shown = wanted;
        for (Cell& cell : shown.cells) cell.glyph = 0;
    }
    for (int row = 0; row < wanted.rows; ++row) {
        // The unchanged cells since the last one written on this row, while the pen fits
        // them: writing them again may be cheaper than moving over them.
        std::string gap;
        bool gap_usable = false;
        for (int column = 0; column < wanted.columns; ++column) {
            const Cell& want = wanted.at(column, row);
            Cell& have = shown.at(column, row);
            const int x = left + column, y = top + row;
            if (want == have) {
                if (gap_usable && pen_known_ && want.foreground == pen_.foreground && want.background == pen_.background &&
                    want.underline == pen_.underline && gap.size() < 16)
                    machine::append_utf8(gap, want.glyph);
                else gap_usable = false;
                continue;
            }
            if (!cursor_known_ || cursor_column_ != x || cursor_row_ != y) {
                out += cheapest_move(x, y, gap_usable ? gap : std::string());
                cursor_known_ = true;
                cursor_row_ = y;
                cursor_column_ = x;
            }
            gap.clear();
            gap_usable = true;
            set_pen(want, out);
            machine::append_utf8(out, want.glyph);
            have = want;
            ++cursor_column_;
            // After the last column the terminal waits to wrap: where the cursor is
            // depends on the terminal.
            if (cursor_column_ >= screen_columns) cursor_known_ = false;
        }
    }
}

}  // namespace terminal
