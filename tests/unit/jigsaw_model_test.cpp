// jigsaw_model_test.cpp: the piece map's rules: the grids, reset, the solved test,
// arrangement checks, scramble draws, pointer cells, edges and outlines.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "games/jigsaw/jigsaw_model.h"
#include "games/jigsaw/jigsaw_outline.h"

namespace {

using jigsaw::Cell;
using jigsaw::Grid;
using jigsaw::JigsawPuzzle;

TEST(JigsawModel, EveryGridCoversThePictureExactly) {
    for (int d = 0; d < jigsaw::difficulty_count; ++d) {
        const Grid g = jigsaw::grid_for(d);
        EXPECT_EQ(g.columns * g.width_pixels, 320) << d;
        EXPECT_EQ(g.rows * g.height_pixels, 200) << d;
    }
    EXPECT_EQ(jigsaw::grid_for(3).width_pixels, 8);
    EXPECT_EQ(jigsaw::grid_for(0).height_pixels, 50);
    EXPECT_EQ(jigsaw::grid_for(11).cells(), 400);
    EXPECT_EQ(jigsaw::grid_for(99).columns, 8);  // out of range never indexes past the table
}

TEST(JigsawModel, ResetIsSolvedAndColumnMajor) {
    for (uint16_t d = 0; d < jigsaw::difficulty_count; ++d) {
        JigsawPuzzle p;
        p.difficulty = d;
        p.piece_map.fill(7);
        jigsaw::reset_pieces(p);
        const Grid g = p.grid();
        EXPECT_TRUE(jigsaw::is_solved(p)) << d;
        EXPECT_TRUE(jigsaw::is_arrangement(p)) << d;
        // Entry column * 10 + row holds row * columns + column; unused entries hold 0.
        for (int c = 0; c < 40; ++c)
            for (int r = 0; r < 10; ++r)
                EXPECT_EQ(p.piece_map[size_t(c * 10 + r)], (c < g.columns && r < g.rows) ? r * g.columns + c : 0);
    }
}

TEST(JigsawModel, ExchangesBreakAndRestoreTheSolvedState) {
    JigsawPuzzle p;
    p.difficulty = 5;
    jigsaw::reset_pieces(p);
    jigsaw::exchange_entries(p, {0, 0}, {9, 7});
    EXPECT_FALSE(jigsaw::is_solved(p));
    EXPECT_TRUE(jigsaw::is_arrangement(p));
    EXPECT_EQ(jigsaw::piece_at(p, {0, 0}), 79);
    jigsaw::exchange_entries(p, {9, 7}, {0, 0});
    EXPECT_TRUE(jigsaw::is_solved(p));
}

TEST(JigsawModel, ArrangementRejectsForeignMaps) {
    struct Case {
        const char* what;
        uint16_t difficulty;
        size_t index;
        uint16_t value;
    };
    const Case cases[] = {
        {"difficulty out of range", 12, 0, 0},
        {"duplicate piece", 0, 1, 0},         // cell (0,1) given piece 0 twice
        {"piece beyond the grid", 0, 1, 32},  // 8 x 4 has pieces 0..31
    };
    for (const Case& c : cases) {
        JigsawPuzzle p;
        p.difficulty = 0;
        jigsaw::reset_pieces(p);
        p.difficulty = c.difficulty;
        p.piece_map[c.index] = c.value;
        EXPECT_FALSE(jigsaw::is_arrangement(p)) << c.what;
    }
    // Entries outside the grid, left over from a larger one, are not looked at.
    JigsawPuzzle p;
    jigsaw::reset_pieces(p);
    p.piece_map[4] = 5;
    p.piece_map[399] = 0xFFFF;
    EXPECT_TRUE(jigsaw::is_arrangement(p));
}

TEST(JigsawModel, ScrambleDrawsMaskWith127AndAvoidRowAndColumn) {
    // Draws: 200 & 127 = 72 (too big for 8 columns), then 3; row 130 & 127 = 2;
    // second column 3 again (same column, drawn again), then 5; second row 2 (same), 1.
    std::vector<uint16_t> draws = {200, 3, 130, 3, 5, 2, 1};
    size_t next = 0;
    const auto pair = jigsaw::choose_scramble_cells(jigsaw::grid_for(0), [&] { return draws.at(next++); });
    EXPECT_EQ(next, draws.size());
    EXPECT_EQ(pair.first, (Cell{3, 2}));
    EXPECT_EQ(pair.second, (Cell{5, 1}));

    // With the shared generator's sequence, no pair ever shares a row or a column.
    uint32_t state = 1234;
    const auto lcg = [&] {
        state = state * 214013u + 2531011u;
        return uint16_t((state >> 16) & 0x7FFF);
    };
    for (int d : {0, 3, 8, 11}) {
        const Grid g = jigsaw::grid_for(d);
        for (int i = 0; i < 2000; ++i) {
            const auto p = jigsaw::choose_scramble_cells(g, lcg);
            ASSERT_NE(p.first.column, p.second.column);
            ASSERT_NE(p.first.row, p.second.row);
            ASSERT_LT(p.second.column, g.columns);
            ASSERT_LT(p.second.row, g.rows);
        }
    }
}

TEST(JigsawModel, PointerCellsAndStepsStopAtTheEdges) {
    const Grid g = jigsaw::grid_for(4);  // 8 x 8 of 40 x 25
    EXPECT_EQ(jigsaw::cell_at_pixel(g, 0, 0), (Cell{0, 0}));
    EXPECT_EQ(jigsaw::cell_at_pixel(g, 39, 24), (Cell{0, 0}));
    EXPECT_EQ(jigsaw::cell_at_pixel(g, 40, 25), (Cell{1, 1}));
    EXPECT_EQ(jigsaw::cell_at_pixel(g, 319, 199), (Cell{7, 7}));
    EXPECT_EQ(jigsaw::cell_at_pixel(g, 500, 300), (Cell{7, 7}));
    EXPECT_EQ(jigsaw::step_cell(g, {0, 0}, -1, 0), (Cell{0, 0}));
    EXPECT_EQ(jigsaw::step_cell(g, {0, 0}, 0, -1), (Cell{0, 0}));
    EXPECT_EQ(jigsaw::step_cell(g, {7, 7}, 1, 0), (Cell{7, 7}));
    EXPECT_EQ(jigsaw::step_cell(g, {7, 7}, 0, 1), (Cell{7, 7}));
    EXPECT_EQ(jigsaw::step_cell(g, {3, 3}, 1, 0), (Cell{4, 3}));
}

TEST(JigsawModel, OutlineVisitsEachBorderPixelOnceInOrder) {
    const Grid g = jigsaw::grid_for(11);  // 8 x 20 pieces
    std::vector<std::pair<int, int>> pixels;
    jigsaw::for_each_outline_pixel(g, {2, 3}, [&](int x, int y) { pixels.emplace_back(x, y); });
    const std::set<std::pair<int, int>> distinct(pixels.begin(), pixels.end());
    EXPECT_EQ(pixels.size(), distinct.size());
    EXPECT_EQ(pixels.size(), size_t(2 * (8 + 20) - 4));
    for (const auto& [x, y] : pixels) {
        EXPECT_TRUE(x == 16 || x == 23 || y == 60 || y == 79) << x << "," << y;
        EXPECT_TRUE(x >= 16 && x <= 23 && y >= 60 && y <= 79);
    }
    // Top edge from the left corner, right edge from the top-right corner, and so on.
    EXPECT_EQ(pixels.front(), (std::pair{16, 60}));
    EXPECT_EQ(pixels[7], (std::pair{23, 60}));
    EXPECT_EQ(pixels[7 + 19], (std::pair{23, 79}));
    EXPECT_EQ(pixels.back(), (std::pair{16, 61}));
}

}  // namespace
