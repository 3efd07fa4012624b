// nudgeboard_model.h: the sliding-tile board: geometry, labels, colours, moves and
// the order test, free of any screen or keyboard.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace nudgeboard {

constexpr int max_size = 6;
constexpr uint16_t blank_tile = 999;  // the empty cell: a value no tile of a 6 x 6 board has

// [column][row]; only the top-left N x N part is used.
using TileBoard = std::array<std::array<uint16_t, max_size>, max_size>;

struct Cell {
    int column = 0;
    int row = 0;
};

// A move is the offset from the empty cell to the tile that slides into it.
struct Move {
    int dx = 0;
    int dy = 0;
};

constexpr int size_for_index(int size_index) { return size_index + 3; }

// Where the board box stands on the screen.
struct BoardGeometry {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};
BoardGeometry board_geometry(int size);
// Top-left screen cell of board cell (column, row).
Cell cell_origin(const BoardGeometry& geometry, Cell cell);
// The board cell under screen cell (column, row), when it lies over the tiles.
bool screen_to_cell(const BoardGeometry& geometry, int size, int column, int row, Cell& cell);

char tile_label(uint16_t value);
// Background = colour index (value mod 8 with the mix, colour 8), foreground bright white.
uint8_t tile_attribute(uint16_t value, int tile_colour);

void clear_board(TileBoard& board);
bool board_is_built(const TileBoard& board, int size);  // the first column does not sum to zero
// Tiles in order with the empty cell at the bottom right; returns that cell.
Cell build_ordered_board(TileBoard& board, int size);

bool move_is_legal(int size, Cell empty, Move move);
// Slides the tile at empty + move into the empty cell; returns the new empty cell.
Cell apply_move(TileBoard& board, Cell empty, Move move);
bool board_is_ordered(const TileBoard& board, int size);

// The scramble's choice for a draw of the random generator.
Move scramble_move(uint16_t draw);
constexpr int scramble_move_count(int size) { return (size - 1) * 40; }
// Draws moves until scramble_move_count legal ones have been made through `make`,
// which slides the tile and returns the new empty cell; illegal draws do not count.
void scramble(int size, Cell empty, const std::function<uint16_t()>& draw, const std::function<Cell(Move)>& make);

}  // namespace nudgeboard
