// cell_writer.h: brings the terminal's cells from what they show to what they should
// show, sending only the cells that changed, with the shortest cursor moves and
// colour changes only where the colours change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/terminal/colours.h"

namespace terminal {

struct Cell {
    char32_t glyph = U' ';
    uint32_t foreground = 0xAAAAAA;
    uint32_t background = 0x000000;
    bool underline = false;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// A block of cells, row-major.
struct CellGrid {
    int columns = 0;
    int rows = 0;
    std::vector<Cell> cells;
    CellGrid() = default;
    CellGrid(int c, int r) : columns(c), rows(r), cells(size_t(c) * size_t(r)) {}
    Cell& at(int column, int row) { return cells[size_t(row) * size_t(columns) + size_t(column)]; }
    const Cell& at(int column, int row) const { return cells[size_t(row) * size_t(columns) + size_t(column)]; }
    friend bool operator==(const CellGrid&, const CellGrid&) = default;
};

class CellWriter {
public:
    // `palette`: the terminal's own 16 colours, when it told them (16 colours only).
    explicit CellWriter(ColourDepth depth, std::optional<Palette16> palette = std::nullopt)
        : depth_(depth), palette_(depth == ColourDepth::palette_16 ? palette : std::nullopt) {}

    // The terminal's cursor and colours are no longer known (after a clear, an
    // image, a resize): the next update sets them again.
    void forget();
    // Appends to `out` what turns `shown` into `wanted`, the grid's top-left at
    // terminal cell (left, top); `shown` then equals `wanted`. `screen_columns` is the
    // terminal's width, so that writing into its last column is handled.
    void update(CellGrid& shown, const CellGrid& wanted, int left, int top, int screen_columns, std::string& out);
    // Moves the terminal's cursor to (column, row), 0-based.
    void move_to(int column, int row, std::string& out);
    // Resets colours to the terminal's default.
    void reset_pen(std::string& out);

private:
    void set_pen(const Cell& cell, std::string& out);
    // The bytes that move the cursor from where it is to (column, row), when `gap`
    // (the cells in between on the same row, already right) could be written instead.
    std::string cheapest_move(int column, int row, const std::string& gap) const;

    ColourDepth depth_;
    std::optional<Palette16> palette_;
    bool cursor_known_ = false;
    int cursor_column_ = 0;
    int cursor_row_ = 0;
    bool pen_known_ = false;
    Cell pen_;
};

}  // namespace terminal
