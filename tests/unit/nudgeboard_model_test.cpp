// nudgeboard_model_test.cpp: the sliding-tile board's geometry, labels, colours,
// move rules, order test and scramble.
#include <gtest/gtest.h>

#include <string>

#include "games/nudgeboard/nudgeboard_model.h"
#include "services/random.h"

namespace {

using namespace nudgeboard;

// Each tile takes 5 columns by 3 rows and the frame adds one on every side, so width is 5 * size +
// 2 and height 3 * size + 2: size 4 gives 22 by 14.
TEST(NudgeboardModel, BoardGeometryForEverySize) {
    struct Case {
        int size, width, height, left, top;
    } cases[] = {{3, 17, 11, 31, 7}, {4, 22, 14, 28, 5}, {5, 27, 17, 26, 4}, {6, 32, 20, 23, 3}};
    for (const auto& c : cases) {
        const BoardGeometry g = board_geometry(c.size);
        EXPECT_EQ(g.width, c.width) << c.size;
        EXPECT_EQ(g.height, c.height) << c.size;
        EXPECT_EQ(g.left, c.left) << c.size;
        EXPECT_EQ(g.top, c.top) << c.size;
        // The last cell ends one column and one row inside the box.
        const Cell last = cell_origin(g, {c.size - 1, c.size - 1});
        // A cell's origin is its top left corner, so adding 4 and 2 reaches its far edge. For size
        // 3 that edge is column 46, row 16, with the frame at column 47, row 17.
        EXPECT_EQ(last.column + 4, g.left + g.width - 2) << c.size;
        EXPECT_EQ(last.row + 2, g.top + g.height - 2) << c.size;
    }
}

TEST(NudgeboardModel, ScreenCellsMapToBoardCellsOnlyOverTheTiles) {
    const BoardGeometry g = board_geometry(3);  // tiles cover columns 32-46, rows 8-16
    Cell cell;
    // The assertion stops the test if the mapping fails, so cell is read only after a successful
    // call.
    ASSERT_TRUE(screen_to_cell(g, 3, 32, 8, cell));
    EXPECT_EQ(cell.column, 0);
    EXPECT_EQ(cell.row, 0);
    ASSERT_TRUE(screen_to_cell(g, 3, 46, 16, cell));
    EXPECT_EQ(cell.column, 2);
    EXPECT_EQ(cell.row, 2);
    // Column 37 and row 11 are the first ones of the second tile (32 + 5, 8 + 3), where a division
    // off by one would still give cell 0.
    ASSERT_TRUE(screen_to_cell(g, 3, 37, 11, cell));
    EXPECT_EQ(cell.column, 1);
    EXPECT_EQ(cell.row, 1);
    EXPECT_FALSE(screen_to_cell(g, 3, 31, 8, cell));  // the frame
    EXPECT_FALSE(screen_to_cell(g, 3, 47, 8, cell));
    EXPECT_FALSE(screen_to_cell(g, 3, 32, 7, cell));
    EXPECT_FALSE(screen_to_cell(g, 3, 32, 17, cell));
}

TEST(NudgeboardModel, LabelsRunFromDigitsToLetters) {
    std::string labels;
    // Values 0 to 34 are the 35 tiles of the largest board, 6 x 6 less the blank.
    for (uint16_t v = 0; v < 35; ++v) labels += tile_label(v);
    EXPECT_EQ(labels, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXY");
}

TEST(NudgeboardModel, TileAttributes) {
    EXPECT_EQ(tile_attribute(0, 8), 0x0F);   // the mix: v mod 8
    EXPECT_EQ(tile_attribute(7, 8), 0x7F);
    EXPECT_EQ(tile_attribute(8, 8), 0x0F);
    EXPECT_EQ(tile_attribute(13, 8), 0x5F);
    // Colours 0 to 7 become the high four bits as they are, while 8 takes them from the tile: 13
    // mod 8 is 5, hence 5Fh above.
    EXPECT_EQ(tile_attribute(13, 1), 0x1F);  // one colour for every tile
    EXPECT_EQ(tile_attribute(0, 6), 0x6F);
    EXPECT_EQ(tile_attribute(34, 0), 0x0F);
}

TEST(NudgeboardModel, MovesFromTheEdgesAreRefused) {
    struct Case {
        // A move shifts the empty cell, not a tile, so it is refused when the empty cell would
        // leave the board.
        Cell empty;
        Move move;
        bool legal;
    } cases[] = {
        {{0, 1}, {-1, 0}, false}, {{0, 1}, {1, 0}, true},   // left edge
        {{3, 1}, {1, 0}, false},  {{3, 1}, {-1, 0}, true},  // right edge (4 x 4)
        {{1, 0}, {0, -1}, false}, {{1, 0}, {0, 1}, true},   // top edge
        {{1, 3}, {0, 1}, false},  {{1, 3}, {0, -1}, true},  // bottom edge
        {{0, 0}, {-1, 0}, false}, {{0, 0}, {0, -1}, false}, {{3, 3}, {1, 0}, false}, {{3, 3}, {0, 1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(move_is_legal(4, c.empty, c.move), c.legal)
            << c.empty.column << "," << c.empty.row << " by " << c.move.dx << "," << c.move.dy;
}

TEST(NudgeboardModel, OrderTest) {
    TileBoard board{};
    // A zeroed board does not count as built, because tile 0 would stand in every cell and the
    // blank nowhere.
    EXPECT_FALSE(board_is_built(board, 4));
    Cell empty = build_ordered_board(board, 4);
    EXPECT_TRUE(board_is_built(board, 4));
    EXPECT_EQ(empty.column, 3);
    EXPECT_EQ(empty.row, 3);
    // The board is indexed by column, then row, and tiles count from 0 along the rows: column 1 of
    // row 2 holds 2 * 4 + 1 = 9.
    EXPECT_EQ(board[1][2], 9);
    EXPECT_EQ(board[3][3], blank_tile);
    EXPECT_TRUE(board_is_ordered(board, 4));
    empty = apply_move(board, empty, {-1, 0});  // tile 14 slides right
    EXPECT_EQ(board[3][3], 14);
    EXPECT_EQ(board[2][3], blank_tile);
    EXPECT_FALSE(board_is_ordered(board, 4));
    // The opposite move undoes the first one. It has to start from the empty cell that apply_move
    // returned, not from the old corner.
    empty = apply_move(board, empty, {1, 0});
    EXPECT_TRUE(board_is_ordered(board, 4));
    EXPECT_EQ(empty.column, 3);
    // Exchanging two tiles is not in order either.
    std::swap(board[0][0], board[1][0]);
    // The blank is still in its corner here, so the order test has to compare the tiles as well.
    EXPECT_FALSE(board_is_ordered(board, 4));
}

TEST(NudgeboardModel, ScrambleMakesExactlyItsCountOfLegalMoves) {
    for (int size = 3; size <= 6; ++size) {
        services::seed_random(uint16_t(1234 + size));
        TileBoard board{};
        Cell empty = build_ordered_board(board, size);
        int made = 0;
        int draws = 0;
        // The second callback carries out the move and returns the new empty cell, from which
        // scramble judges its next draw. The legality check must come before apply_move, while
        // empty is still the old position.
        scramble(size, empty, [&] { ++draws; return services::rand15(); }, [&](Move move) {
            EXPECT_TRUE(move_is_legal(size, empty, move));
            empty = apply_move(board, empty, move);
            ++made;
            return empty;
        });
        // Refused draws do not count towards the total, which runs from 80 moves for size 3 to 200
        // for size 6.
        EXPECT_EQ(made, (size - 1) * 40) << size;
        EXPECT_GT(draws, made) << size;  // from a corner half the draws are refused at once
        EXPECT_EQ(board[size_t(empty.column)][size_t(empty.row)], blank_tile);
    }
}

TEST(NudgeboardModel, ScrambleMovesByDraw) {
    const Move expected[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // Only the low two bits of a draw choose the direction. Draws 4 to 7 repeat 0 to 3, so 5 moves
    // the empty cell right just as 1 does.
    for (uint16_t draw = 0; draw < 8; ++draw) {
        EXPECT_EQ(scramble_move(draw).dx, expected[draw & 3].dx);
        EXPECT_EQ(scramble_move(draw).dy, expected[draw & 3].dy);
    }
}

}  // namespace
