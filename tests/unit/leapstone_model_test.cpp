// leapstone_model_test.cpp: the peg-solitaire board's geometry, jumps, first hole
// and score.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/leapstone/leapstone_model.h"
#include "services/random.h"

namespace {

using namespace leapstone;

// The expected numbers follow from the size N: the frame is 3N + 4 wide and N + 2 high, since
// holes stand three columns apart and one row apart. Size 8 gives 28 by 10.
TEST(LeapstoneModel, BoardGeometryForEverySize) {
    struct Case {
        int size, width, height, left, top;
    } cases[] = {{8, 28, 10, 25, 11}, {10, 34, 12, 22, 10}, {12, 40, 14, 19, 9}, {14, 46, 16, 16, 8}};
    for (int index = 0; index < 4; ++index) {
        const auto& c = cases[index];
        EXPECT_EQ(size_for_index(index), c.size);
        const BoardGeometry g = board_geometry(c.size);
        EXPECT_EQ(g.width, c.width) << c.size;
        EXPECT_EQ(g.height, c.height) << c.size;
        EXPECT_EQ(g.left, c.left) << c.size;
        EXPECT_EQ(g.top, c.top) << c.size;
        // The first hole lies at left + 3 and top + 1, so the last one is at left + 3N and top +
        // N: for size 8, column 25 + 24 = 49 and row 11 + 8 = 19.
        const Cell last = cell_to_screen(g, {c.size - 1, c.size - 1});
        EXPECT_EQ(last.column, g.left + 3 * c.size) << c.size;
        EXPECT_EQ(last.row, g.top + c.size) << c.size;
    }
}

TEST(LeapstoneModel, ScreenCellsMapToHolesOnly) {
    const BoardGeometry g = board_geometry(8);  // holes at columns 28, 31, ... 49, rows 12-19
    Cell cell;
    ASSERT_TRUE(screen_to_cell(g, 28, 12, cell));
    EXPECT_EQ(cell.column, 0);
    EXPECT_EQ(cell.row, 0);
    ASSERT_TRUE(screen_to_cell(g, 49, 19, cell));
    EXPECT_EQ(cell.column, 7);
    EXPECT_EQ(cell.row, 7);
    EXPECT_FALSE(screen_to_cell(g, 29, 12, cell));  // between two holes
    // Columns 25 and 52 keep the three-column spacing but would be cells -1 and 8, so the range
    // has to be checked as well as the spacing.
    EXPECT_FALSE(screen_to_cell(g, 25, 12, cell));
    EXPECT_FALSE(screen_to_cell(g, 52, 12, cell));
    EXPECT_FALSE(screen_to_cell(g, 28, 11, cell));
    EXPECT_FALSE(screen_to_cell(g, 28, 20, cell));
}

TEST(LeapstoneModel, FirstHoleStaysTwoCellsFromEveryEdge) {
    for (int size = 8; size <= 14; size += 2) {
        // Both start outside the possible range, so the first draw replaces them.
        int lowest = 99, highest = -1;
        for (uint16_t seed = 0; seed < 300; ++seed) {
            services::seed_random(seed);
            const int value = draw_first_hole_coordinate(size, services::rand15);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // Equality at both ends shows that the limits are reached as well as kept: size 8 must
        // yield 2 and 5 somewhere among the 300 seeds.
        EXPECT_EQ(lowest, 2) << size;
        EXPECT_EQ(highest, size - 3) << size;
    }
}

TEST(LeapstoneModel, JumpRules) {
    PegBoard board{};
    fill_with_pegs(board);
    const int size = 8;
    EXPECT_FALSE(can_jump(board, size, {3, 3}, 1, 0));  // onto a peg
    // The board is indexed by column, then row: a jump from (3, 3) by (1, 0) passes over
    // board[4][3] and lands on board[5][3].
    board[5][3] = hole;
    EXPECT_TRUE(can_jump(board, size, {3, 3}, 1, 0));
    EXPECT_FALSE(can_jump(board, size, {3, 3}, -1, 0));
    board[4][3] = hole;
    EXPECT_FALSE(can_jump(board, size, {3, 3}, 1, 0));  // over a hole
    board[4][3] = peg;
    board[3][3] = hole;
    EXPECT_FALSE(can_jump(board, size, {3, 3}, 1, 0));  // from a hole
    board[3][3] = peg;
    // Off the board: the cells beyond the N x N part hold pegs and never count.
    board[7][0] = hole;
    EXPECT_FALSE(can_jump(board, size, {6, 0}, 1, 0));
    EXPECT_FALSE(can_jump(board, size, {0, 1}, 0, -1));
    EXPECT_FALSE(can_jump(board, size, {1, 7}, 0, 1));
    fill_with_pegs(board);
    board[0][0] = hole;
    EXPECT_TRUE(can_jump(board, size, {0, 2}, 0, -1));
    EXPECT_FALSE(can_jump(board, size, {0, 1}, -1, 0));

    const Cell landing = apply_jump(board, {0, 2}, 0, -1);
    EXPECT_EQ(landing.column, 0);
    EXPECT_EQ(landing.row, 0);
    EXPECT_EQ(board[0][0], peg);
    EXPECT_EQ(board[0][1], hole);
    EXPECT_EQ(board[0][2], hole);
    // 64 cells less the starting hole and the one peg jumped over.
    EXPECT_EQ(pegs_left(board, size), 62);
}

// The score is the first argument times 100 over all N x N cells, rounded down. The starting hole
// counts in the divisor, so even one peg left on 8 x 8 gives 6200 / 64 = 96, not 100.
TEST(LeapstoneModel, PercentageScore) {
    EXPECT_EQ(percentage_score(0, 8), 0);
    EXPECT_EQ(percentage_score(62, 8), 96);  // one peg left on 8 x 8
    EXPECT_EQ(percentage_score(98, 10), 98);
    EXPECT_EQ(percentage_score(142, 12), 98);
    EXPECT_EQ(percentage_score(194, 14), 98);
    EXPECT_EQ(percentage_score(1, 8), 1);
    EXPECT_EQ(percentage_score(1, 14), 0);  // truncated
    EXPECT_EQ(percentage_score(32, 8), 50);
}

}  // namespace
