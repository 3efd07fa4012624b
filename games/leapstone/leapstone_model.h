// leapstone_model.h: the peg-solitaire board: geometry, jumps, the first hole and
// the score, free of any screen or keyboard.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace leapstone {

constexpr int max_size = 14;
constexpr uint16_t peg = 1;
constexpr uint16_t hole = 0;

// [column][row]; only the top-left N x N part is the board, the rest holds pegs.
using PegBoard = std::array<std::array<uint16_t, max_size>, max_size>;

struct Cell {
    int column = 0;
    int row = 0;
};

constexpr int size_for_index(int board_size_index) { return 2 * (board_size_index + 4); }

struct BoardGeometry {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};
BoardGeometry board_geometry(int size);
Cell cell_to_screen(const BoardGeometry& geometry, Cell cell);
// The board cell a screen cell stands for, when it lies in the board's cell grid.
bool screen_to_cell(const BoardGeometry& geometry, int column, int row, Cell& cell);

void fill_with_pegs(PegBoard& board);
bool inside(int size, Cell cell);
uint16_t at(const PegBoard& board, Cell cell);  // a peg outside the array
int pegs_left(const PegBoard& board, int size);

// Whether the peg at `from` can jump over its neighbour (dx, dy) into a hole.
bool can_jump(const PegBoard& board, int size, Cell from, int dx, int dy);
// Makes the jump; returns the landing cell.
Cell apply_jump(PegBoard& board, Cell from, int dx, int dy);

// First-hole coordinate: draws (masked to 0..15) until one lies in 2 .. size - 3.
int draw_first_hole_coordinate(int size, const std::function<uint16_t()>& draw);

// The share of the board's cells emptied by jumps, in per cent.
uint16_t percentage_score(uint16_t jump_count, int size);

}  // namespace leapstone
