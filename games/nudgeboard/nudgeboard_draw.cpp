// nudgeboard_draw.cpp: the Nudgeboard play screen: backdrop, boxes, tiles.
#include "games/nudgeboard/nudgeboard_draw.h"

#include "data/nudgeboard_texts.h"
#include "games/nudgeboard/nudgeboard_state.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace nudgeboard {

namespace {

// Draws the play screen in two stages: the backdrop and boxes are composed in an off-screen image
// and presented at once, then the tiles are written straight to the visible screen. The board has
// to be drawn after the backdrop, which would otherwise cover it. Box and tiles take their places
// from the same board geometry, so they stay aligned at any size. Whoever draws single tiles must
// hide the mouse pointer around the calls.
constexpr uint8_t backdrop_attribute = 0x37;
constexpr uint8_t shade_character = 0xB1;
constexpr uint8_t empty_cell_attribute = 0x07;
constexpr uint8_t status_attribute = 0x4D;

const char* status_text() { return state.in_progress ? data::nudgeboard_in_progress : data::nudgeboard_not_started; }

}  // namespace

void build_play_screen() {
    ui::ScreenImage& image = ui::state.work_image;
    ui::fill_image(image, shade_character, backdrop_attribute);
    ui::draw_shadow_box(20, 0, 40, 3, 0x4E, &image);
    ui::put_text(34, 1, 0x4F, data::nudgeboard_title, &image);
    ui::draw_shadow_box(2, 0, 15, 3, 0x4C, &image);
    ui::put_text(4, 1, status_attribute, status_text(), &image);
    ui::draw_shadow_box(62, 0, 15, 3, 0x4C, &image);
    // The frame depends on the current size, so the whole image is composed anew on entry and a
    // size change needs no other redraw.
    const BoardGeometry g = board_geometry(state.size());
    ui::draw_shadow_box(g.left, g.top, g.width, g.height, 0x1E, &image);
    ui::put_text(0, 24, 0x4F, data::nudgeboard_command_bar, &image);
    ui::mouse_hide();
    ui::present_screen(image);
    ui::mouse_show();
}

void draw_tile_at(int column, int row, uint16_t value) {
    // The blank is drawn as a full 5 x 3 block of shading, so it also wipes a tile that stood
    // there before; sliding tiles rely on this.
    if (value == blank_tile) {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) ui::put_char(column + x, row + y, empty_cell_attribute, shade_character, nullptr);
        return;
    }
    const uint8_t attribute = tile_attribute(value, state.tile_colour);
    // The label is one character plus the terminator that put_text needs for a string. It goes on
    // the middle row, two columns in, which is the centre of the five-column tile.
    const char label[2] = {tile_label(value), '\0'};
    ui::put_text(column, row, attribute, "\xC9\xCD\xCD\xCD\xBB", nullptr);
    ui::put_text(column, row + 1, attribute, "\xBA   \xBA", nullptr);
    ui::put_text(column + 2, row + 1, attribute, label, nullptr);
    ui::put_text(column, row + 2, attribute, "\xC8\xCD\xCD\xCD\xBC", nullptr);
}

void draw_board() {
    const int size = state.size();
    // A fresh or cleared board is all zeros, so it is filled here on first drawing. The empty
    // cell's position is stored at the same moment, because board and position must agree before
    // any move is made.
    if (!board_is_built(state.board, size)) state.set_empty(build_ordered_board(state.board, size));
    const BoardGeometry g = board_geometry(size);
    ui::mouse_hide();
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const Cell origin = cell_origin(g, {column, row});
            draw_tile_at(origin.column, origin.row, state.board[size_t(column)][size_t(row)]);
        }
    }
    ui::mouse_show();
}

void draw_status() {
    ui::mouse_hide();
    // Writes at the same position and in the same attribute as build_play_screen, so the status
    // can change without composing the screen again.
    ui::put_text(4, 1, status_attribute, status_text(), nullptr);
    ui::mouse_show();
}

}  // namespace nudgeboard
