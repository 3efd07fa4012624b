// leapstone_model.cpp: the peg-solitaire board's rules and geometry.
#include "games/leapstone/leapstone_model.h"

namespace leapstone {

namespace {
// Holds the rules of the peg board as plain functions over a board, a size and cells, with no
// state of their own. Geometry functions map between board cells and text cells in both directions
// and must agree on the same offsets. A jump is meant to be tested with can_jump first and then
// made with apply_jump, which guards the array bounds but not the rules.
constexpr int cell_pitch = 3;  // screen columns per board column
}  // namespace

// Size 8 gives a box 28 wide and 10 high at column 25, row 11; size 14 gives 46 by 16 at column
// 16, row 8, whose last row is 23.
BoardGeometry board_geometry(int size) {
    BoardGeometry g;
    g.width = cell_pitch * size + 4;
    g.height = size + 2;
    g.left = 39 - g.width / 2;
    g.top = 16 - g.height / 2;
    return g;
}

Cell cell_to_screen(const BoardGeometry& geometry, Cell cell) {
    return {geometry.left + 3 + cell_pitch * cell.column, geometry.top + 1 + cell.row};
}

bool screen_to_cell(const BoardGeometry& geometry, int column, int row, Cell& cell) {
    if (column < geometry.left + 3 || column > geometry.left + geometry.width - 3) return false;
    if (row < geometry.top + 1 || row > geometry.top + geometry.height - 2) return false;
    // Holes stand three columns apart, so with left 25 the columns 28, 31 and 34 match, while 29
    // and 30 are gaps.
    if ((column - geometry.left - 3) % cell_pitch != 0) return false;  // between the holes
    cell = {(column - geometry.left - 3) / cell_pitch, row - geometry.top - 1};
    return true;
}

void fill_with_pegs(PegBoard& board) {
    for (auto& column : board) column.fill(peg);
}

bool inside(int size, Cell cell) { return cell.column >= 0 && cell.row >= 0 && cell.column < size && cell.row < size; }

uint16_t at(const PegBoard& board, Cell cell) {
    if (!inside(max_size, cell)) return peg;
    return board[size_t(cell.column)][size_t(cell.row)];
}

int pegs_left(const PegBoard& board, int size) {
    int count = 0;
    for (int column = 0; column < size; ++column)
        for (int row = 0; row < size; ++row) count += board[size_t(column)][size_t(row)] == peg;
    return count;
}

bool can_jump(const PegBoard& board, int size, Cell from, int dx, int dy) {
    const Cell over{from.column + dx, from.row + dy};
    const Cell landing{from.column + 2 * dx, from.row + 2 * dy};
    // The jumped cell is read before the landing cell is known to be inside, so near an edge it
    // may lie off the array; at() answers peg there instead of reading out of bounds.
    return inside(size, from) && at(board, from) == peg && at(board, over) == peg && inside(size, landing) &&
           at(board, landing) == hole;
}

Cell apply_jump(PegBoard& board, Cell from, int dx, int dy) {
    const Cell over{from.column + dx, from.row + dy};
    const Cell landing{from.column + 2 * dx, from.row + 2 * dy};
    // Only the array limits are checked; a refused jump leaves the board untouched and returns the
    // starting cell.
    if (!inside(max_size, from) || !inside(max_size, landing)) return from;
    board[size_t(from.column)][size_t(from.row)] = hole;
    board[size_t(over.column)][size_t(over.row)] = hole;
    board[size_t(landing.column)][size_t(landing.row)] = peg;
    return landing;
}

int draw_first_hole_coordinate(int size, const std::function<uint16_t()>& draw) {
    // Size 8 accepts 2 to 5 and size 14 accepts 2 to 11. Other draws are thrown away rather than
    // folded into range, which would favour some values. A size below 5 has no acceptable value
    // and would loop forever.
    for (;;) {
        const int value = draw() & 15;
        if (value >= 2 && value <= size - 3) return value;
    }
}

uint16_t percentage_score(uint16_t jump_count, int size) {
    // Integer division rounds down: 62 jumps on an 8 x 8 board give 6200 / 64 = 96.
    return uint16_t(100 * int(jump_count) / (size * size));
}

}  // namespace leapstone
