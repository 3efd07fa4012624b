// leapstone_draw.cpp: the Leapstone play screen: backdrop, boxes, pegs and holes.
#include "games/leapstone/leapstone_draw.h"

#include "data/leapstone_texts.h"
#include "games/leapstone/leapstone_state.h"
#include "services/high_scores.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace leapstone {

namespace {

// Paints the play screen in two ways. build_play_screen composes the fixed parts in work_image and
// presents them in one go, while the other functions pass a null image and update single places on
// the screen. The built screen holds an empty board box and no jump count, so draw_board and
// draw_counter have to come after it.
constexpr uint8_t backdrop_attribute = 0x57;
constexpr uint8_t shade_character = 0xB1;

// The colour goes into the attribute's high four bits, the background, leaving the low four for
// the foreground. The added 1 keeps colour 0 off black: it gives 10h, and colour 2 gives 30h.
uint8_t board_background() { return uint8_t((state.board_colour + 1) * 16); }

// Pegs and holes share one character, so only the foreground tells them apart: bright white for a
// peg, black for a hole. The cursor cell swaps the board's background for light grey.
uint8_t cell_attribute(Cell cell, bool selected) {
    const bool is_peg = at(state.peg_board, cell) == peg;
    if (selected) return is_peg ? 0x7F : 0x70;
    return uint8_t(board_background() | (is_peg ? 0x0F : 0x00));
}

}  // namespace

void build_play_screen() {
    ui::ScreenImage& image = ui::state.work_image;
    ui::fill_image(image, shade_character, backdrop_attribute);
    ui::draw_shadow_box(20, 1, 40, 3, 0x4E, &image);
    ui::put_text(34, 2, 0x4F, data::leapstone_title, &image);
    ui::draw_shadow_box(2, 1, 15, 6, 0x4C, &image);
    ui::put_text(4, 2, 0x4F, data::leapstone_status_heading, &image);
    ui::put_text(4, 4, status_attribute, state.in_progress ? data::leapstone_in_progress : data::leapstone_not_started,
                 &image);
    ui::draw_shadow_box(62, 1, 15, 6, 0x4C, &image);
    ui::put_text(67, 2, 0x4F, data::leapstone_counter_heading, &image);
    // draw_cell and draw_board derive their positions from this same geometry, which is what keeps
    // the cells inside the box.
    const BoardGeometry g = board_geometry(state.size());
    ui::draw_shadow_box(g.left, g.top, g.width, g.height, uint8_t(board_background() | 0x0F), &image);
    ui::put_text(0, 24, 0x4F, data::leapstone_command_bar, &image);
    ui::mouse_hide();
    ui::present_screen(image);
    ui::mouse_show();
}

void draw_cell(Cell cell, bool selected) {
    const Cell screen = cell_to_screen(board_geometry(state.size()), cell);
    ui::mouse_hide();
    ui::put_char(screen.column, screen.row, cell_attribute(cell, selected), bullet, nullptr);
    ui::mouse_show();
}

void draw_board() {
    const int size = state.size();
    const BoardGeometry g = board_geometry(size);
    ui::mouse_hide();
    for (int column = 0; column < size; ++column) {
        for (int row = 0; row < size; ++row) {
            const Cell screen = cell_to_screen(g, {column, row});
            ui::put_char(screen.column, screen.row, cell_attribute({column, row}, false), bullet, nullptr);
        }
    }
    // The loop has just painted this cell plain, so the cursor must be drawn last; a cursor off
    // the board is skipped.
    if (inside(size, state.cursor())) draw_cell(state.cursor(), true);
    ui::mouse_show();
}

void draw_counter() {
    char text[6] = {};
    services::format_number(text, state.jump_count);
    ui::mouse_hide();
    // Five blanks wipe the old number, so a shorter one leaves no stray digits.
    ui::put_text(68, 4, status_attribute, "     ", nullptr);
    ui::put_text(68, 4, status_attribute, text, nullptr);
    ui::mouse_show();
}

// Nothing is blanked first, so a text must be at least as long as the one it replaces to cover it.
void draw_status(const char* text) {
    ui::mouse_hide();
    ui::put_text(4, 4, status_attribute, text, nullptr);
    ui::mouse_show();
}

}  // namespace leapstone
