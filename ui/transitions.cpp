// transitions.cpp: present_screen and its seven effects, each paced by the timer tick
// and ending exactly on the new screen.
#include <cstdint>

#include "ui/screen.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace ui {
namespace {

// Steps the shift register and returns the bit that falls out. From the start value 0xACE1 the low
// bit is 1, so the state becomes 0x5670 ^ 0xB400 = 0xE270. The state must not be zero, or every
// later bit would be 0.
bool next_dissolve_bit() {
    const bool bit = state.dissolve_bits & 1;
    state.dissolve_bits = uint16_t((state.dissolve_bits >> 1) ^ (bit ? 0xB400u : 0u));
    return bit;
}

// The effects work on a copy of the visible screen and show it after every step.
class Stage {
public:
    explicit Stage(const ScreenImage& image) : image_(image) { save_screen(visible_); }

    void copy_cell(int column, int row) {
        image_char(visible_, column, row) = image_char(image_, column, row);
        image_attribute(visible_, column, row) = image_attribute(image_, column, row);
    }
    // Source and target are both in the working copy, so callers shifting a run must start at the
    // end it moves towards, or they read cells already overwritten.
    void move_cell(int from_column, int from_row, int to_column, int to_row) {
        image_char(visible_, to_column, to_row) = image_char(visible_, from_column, from_row);
        image_attribute(visible_, to_column, to_row) = image_attribute(visible_, from_column, from_row);
    }
    void copy_block(int block) {
        for (int row = 0; row < screen_rows; ++row)
            for (int c = 0; c < 4; ++c) copy_cell(block * 4 + c, row);
    }
    void move_block(int from, int to) {
        for (int row = 0; row < screen_rows; ++row)
            for (int c = 0; c < 4; ++c) move_cell(from * 4 + c, row, to * 4 + c, row);
    }
    void copy_row(int row) {
        for (int column = 0; column < screen_columns; ++column) copy_cell(column, row);
    }
    void move_row(int from, int to) {
        for (int column = 0; column < screen_columns; ++column) move_cell(column, from, column, to);
    }
    void copy_column(int column) {
        for (int row = 0; row < screen_rows; ++row) copy_cell(column, row);
    }
    // One call lasts until the next tick, so an effect's number of steps sets its duration: 20
    // steps take about 1.1 seconds.
    void step() {
        restore_screen(visible_);
        wait_next_tick();
    }
    void finish() { restore_screen(image_); }

private:
    ScreenImage image_;
    ScreenImage visible_;
};

// The old picture slides left while new blocks appear in their final places from the right. With n
// = 20, blocks 1 to 19 shift and block 19 is filled; with n = 19 only blocks 1 to 18 shift,
// leaving block 19 settled.
void push_left(Stage& s) {
    for (int n = 20; n >= 1; --n) {
        for (int b = 1; b <= n - 1; ++b) s.move_block(b, b - 1);
        s.copy_block(n - 1);
        s.step();
    }
}

void push_right(Stage& s) {
    for (int n = 20; n >= 1; --n) {
        for (int b = 18; b >= 20 - n; --b) s.move_block(b, b + 1);
        s.copy_block(20 - n);
        s.step();
    }
}

void scroll_up(Stage& s) {
    for (int n = 25; n >= 1; --n) {
        for (int r = 1; r <= n - 1; ++r) s.move_row(r, r - 1);
        s.copy_row(n - 1);
        s.step();
    }
}

void scroll_down(Stage& s) {
    for (int n = 25; n >= 1; --n) {
        // Runs downwards so that each row is read before it is overwritten; rows above 25 - n are
        // already final.
        for (int r = 23; r >= 25 - n; --r) s.move_row(r, r + 1);
        s.copy_row(25 - n);
        s.step();
    }
}

void four_blinds(Stage& s) {
    for (int k = 0; k <= 19; ++k) {
        // Each strip fills from its right edge leftwards, ending at columns 0, 20, 40 and 60.
        for (int base : {19, 39, 59, 79}) s.copy_column(base - k);
        s.step();
    }
}

void bands_from_bottom(Stage& s) {
    for (int band = 4; band >= 0; --band) {
        for (int r = 0; r < 5; ++r) {
            s.copy_row(band * 5 + r);
            s.step();
        }
    }
}

void dissolve(Stage& s) {
    for (int k = 25; k >= 1; --k) {
        const int cells = screen_cells / k;
        for (int i = 0; i < cells; ++i) {
            const int index = i * k;
            // Only multiples of k are candidates, and about half are copied. Even the k = 1 pass
            // skips cells, so finish() has to fill the rest.
            if (next_dissolve_bit()) s.copy_cell(index % screen_columns, index / screen_columns);
        }
        s.step();
    }
}

using Effect = void (*)(Stage&);
constexpr Effect effects[7] = {push_left, push_right, scroll_up, scroll_down, four_blinds, bands_from_bottom, dissolve};

}  // namespace

void present_screen(const ScreenImage& image) {
    const int effect = state.effect_counter;
    // Advances after the read, so effect 6 is followed by 0.
    state.effect_counter = (state.effect_counter + 1) % 7;
    Stage stage(image);
    effects[effect](stage);
    stage.finish();
}

}  // namespace ui
