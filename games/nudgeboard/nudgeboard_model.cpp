// nudgeboard_model.cpp: the sliding-tile board's rules and geometry.
#include "games/nudgeboard/nudgeboard_model.h"

namespace nudgeboard {

namespace {
// Holds the rules of the sliding-tile board as functions over a board, a size and the position of
// the empty cell, none of which it stores. Callers keep the empty cell themselves and must replace
// it with the cell that building, moving or scrambling hands back. Moves are tested with
// move_is_legal and then made with apply_move, which checks the array bounds alone.
constexpr int cell_width = 5;
constexpr int cell_height = 3;
constexpr int largest_board_top = 3;  // keeps the 6 x 6 board clear of the title box
}  // namespace

BoardGeometry board_geometry(int size) {
    BoardGeometry g;
    g.width = cell_width * size + 2;
    g.height = cell_height * size + 2;
    g.left = 39 - g.width / 2;
    // Size 5 is 17 rows high and starts at row 12 - 8 = 4. Size 6 is 20 high and would start at
    // row 2, so it is set to 3 instead.
    g.top = size == max_size ? largest_board_top : 12 - g.height / 2;
    return g;
}

Cell cell_origin(const BoardGeometry& geometry, Cell cell) {
    return {geometry.left + 1 + cell_width * cell.column, geometry.top + 1 + cell_height * cell.row};
}

bool screen_to_cell(const BoardGeometry& geometry, int size, int column, int row, Cell& cell) {
    const int x = column - geometry.left - 1;
    const int y = row - geometry.top - 1;
    // Negative offsets must be refused before the division, because -1 / 5 is 0 in C++ and a click
    // on the left frame would land in the first column.
    if (x < 0 || y < 0 || x >= cell_width * size || y >= cell_height * size) return false;
    cell = {x / cell_width, y / cell_height};
    return true;
}

char tile_label(uint16_t value) {
    // Tile 9 is labelled 9, tile 10 is A, and tile 34, the highest on a 6 x 6 board, is Y.
    return value < 10 ? char('0' + value) : char('A' + (value - 10));
}

uint8_t tile_attribute(uint16_t value, int tile_colour) {
    // With the mix, tile 13 takes colour 13 % 8 = 5 and attribute 5 * 16 + 15 = 0x5F. Colours stay
    // below 8, which leaves the top attribute bit clear.
    const int colour = tile_colour == 8 ? value % 8 : tile_colour;
    return uint8_t(colour * 16 + 15);
}

void clear_board(TileBoard& board) {
    for (auto& column : board) column.fill(0);
}

bool board_is_built(const TileBoard& board, int size) {
    unsigned sum = 0;
    // One column is enough: tile 0 is the only tile worth zero, so a column of three or more
    // different tiles cannot sum to zero.
    for (int row = 0; row < size; ++row) sum += board[0][size_t(row)];
    return sum != 0;
}

Cell build_ordered_board(TileBoard& board, int size) {
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
            board[size_t(column)][size_t(row)] = uint16_t(size * row + column);
    board[size_t(size - 1)][size_t(size - 1)] = blank_tile;
    return {size - 1, size - 1};
}

// Assumes a single step along one axis; a longer offset would slip past these edge tests.
bool move_is_legal(int size, Cell empty, Move move) {
    if (move.dx == -1 && empty.column == 0) return false;
    if (move.dx == 1 && empty.column == size - 1) return false;
    if (move.dy == -1 && empty.row == 0) return false;
    if (move.dy == 1 && empty.row == size - 1) return false;
    return true;
}

Cell apply_move(TileBoard& board, Cell empty, Move move) {
    const Cell from{empty.column + move.dx, empty.row + move.dy};
    // This keeps the access inside the array, but on a smaller board it would still let a tile
    // come in from beyond the edge, so legality must be tested first.
    if (from.column < 0 || from.row < 0 || from.column >= max_size || from.row >= max_size) return empty;
    board[size_t(empty.column)][size_t(empty.row)] = board[size_t(from.column)][size_t(from.row)];
    board[size_t(from.column)][size_t(from.row)] = blank_tile;
    return from;
}

bool board_is_ordered(const TileBoard& board, int size) {
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const bool last = column == size - 1 && row == size - 1;
            const uint16_t expected = last ? blank_tile : uint16_t(size * row + column);
            if (board[size_t(column)][size_t(row)] != expected) return false;
        }
    }
    return true;
}

Move scramble_move(uint16_t draw) {
    static constexpr Move moves[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    return moves[draw & 3];
}

void scramble(int size, Cell empty, const std::function<uint16_t()>& draw, const std::function<Cell(Move)>& make) {
    // Size 3 needs 80 legal moves and size 6 needs 200. Starting from the ordered board and making
    // real slides keeps the result solvable, which a random placement of tiles would not
    // guarantee.
    for (int made = 0; made < scramble_move_count(size);) {
        const Move move = scramble_move(draw());
        if (!move_is_legal(size, empty, move)) continue;
        // The next legality test depends on the new position, so the cell returned by make has to
        // replace the old one.
        empty = make(move);
        ++made;
    }
}

}  // namespace nudgeboard
