// huecrack_draw.cpp: the Huecrack play screen on the text screen.
#include "games/huecrack/huecrack_draw.h"

#include "data/huecrack_texts.h"
#include "games/huecrack/huecrack_state.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace huecrack {

namespace {

// Draws the board in two stages: compose_play_screen builds an empty board in work_image and
// presents it, then adds the pieces and pegs of a running or won game straight onto the screen.
// The smaller functions update the visible screen during play. They take positions from the
// geometry helpers and contents from state.game, so the state must be right before they are
// called.
constexpr uint8_t piece_char = 0x08;
constexpr uint8_t empty_char = 0xB0;
constexpr uint8_t empty_attribute = 0x40;
constexpr uint8_t peg_char = 0x07;
constexpr uint8_t black_peg = 0x40;
constexpr uint8_t white_peg = 0x4F;
constexpr uint8_t arrow_attribute = 0x4C;
constexpr uint8_t place_arrow = 0x1A;
constexpr uint8_t column_arrow = 0x19;
constexpr uint8_t border_char = 0xCD;
constexpr uint8_t status_attribute = 0x4D;
constexpr int solution_column = 5;

// A piece is two characters wide; a null target means the visible screen.
void put_piece(int column, int row, uint16_t attribute, ui::ScreenImage* target) {
    // Attribute 0 is no colour but an empty place, so it gets its own character and attribute.
    const bool empty = attribute == empty_cell;
    const uint8_t ch = empty ? empty_char : piece_char;
    const uint8_t attr = empty ? empty_attribute : uint8_t(attribute);
    ui::put_char(column, row, attr, ch, target);
    ui::put_char(column + 1, row, attr, ch, target);
}

}  // namespace

void draw_piece(int column, int row, uint16_t attribute) { put_piece(column, row, attribute, nullptr); }

void draw_status(const char* text) { ui::put_text(4, 4, status_attribute, text, nullptr); }

// Works the marks out afresh from the board and hidden row. Pegs go two to a row, black before
// white: two black and one white give a black pair with the white below on the left.
void draw_pegs(int column) {
    const int n = state.game.places();
    const PegCounts pegs = count_pegs(column_marks(state.game, column), n);
    const int x = column_x(column);
    for (int k = 0; k < pegs.black + pegs.white; ++k)
        ui::put_char(x + k % 2, peg_row(n, k), k < pegs.black ? black_peg : white_peg, peg_char, nullptr);
}

void clear_pegs(int column) {
    const int n = state.game.places();
    // Three rows of two blanks cover up to six pegs, enough for five places. With three places
    // these are rows 16 to 18, just above the box's bottom edge at 19.
    for (int k = 0; k < 6; k += 2) ui::put_text(column_x(column), peg_row(n, k), arrow_attribute, "  ", nullptr);
}

void show_indicators() {
    const int n = state.game.places();
    const int x = column_x(state.game.current_column);
    ui::put_char(x - 1, place_row(n, state.game.current_place), arrow_attribute, place_arrow, nullptr);
    ui::put_char(x, board_top(n), arrow_attribute, column_arrow, nullptr);
}

// Finds the arrows from the current column and place, so it must run before either changes, or the
// old arrows stay on the screen.
void hide_indicators() {
    const int n = state.game.places();
    const int x = column_x(state.game.current_column);
    ui::put_char(x - 1, place_row(n, state.game.current_place), arrow_attribute, ' ', nullptr);
    // The column arrow stands on the board's top edge, so the border character goes back instead
    // of a space.
    ui::put_char(x, board_top(n), arrow_attribute, border_char, nullptr);
}

void draw_colour_arrow() {
    // Clearing the arrow beside every button means the previous choice need not be known.
    for (int i = 0; i < state.game.colours(); ++i) {
        const ButtonPlace& place = state.game.button_places[size_t(i)];
        ui::put_char(place.column - 1, place.row, arrow_attribute, ' ', nullptr);
    }
    // The remainder keeps the index inside the eight stored places.
    const ButtonPlace& selected = state.game.button_places[size_t(state.game.selected_colour % max_colours)];
    ui::put_char(selected.column - 1, selected.row, 0x4F, place_arrow, nullptr);
}

void show_solution() {
    state.game.result_shown = 1;
    const int n = state.game.places();
    for (int p = 0; p < n; ++p) draw_piece(solution_column, place_row(n, p), state.game.hidden_row[size_t(p)]);
    // Drawing the solution also ends the game, so a caller that needs game_in_progress must read
    // it first.
    state.game.game_in_progress = 0;
}

void cover_solution() {
    const int n = state.game.places();
    // Same place and size as the solution box in compose_play_screen, so the redrawn box wipes the
    // pieces inside it.
    ui::draw_double_box(3, board_top(n) + 1, 6, board_height(n) - 2, 0x6C, nullptr);
}

void compose_play_screen() {
    ui::ScreenImage& image = ui::state.work_image;
    const int n = state.game.places();
    const int height = board_height(n);
    const int top = board_top(n);
    ui::fill_image(image, 0xB1, 0x67);
    ui::draw_shadow_box(20, 1, 40, 3, 0x4E, &image);
    ui::put_text(33, 2, 0x4F, data::huecrack_title, &image);
    ui::draw_shadow_box(2, 1, 15, 6, 0x4C, &image);
    ui::put_text(4, 2, 0x4F, data::huecrack_status_label, &image);
    ui::put_text(4, 4, status_attribute, state.game.game_in_progress ? data::huecrack_in_progress : data::huecrack_not_started,
                 &image);
    ui::draw_shadow_box(62, 1, 15, 6, 0x4C, &image);
    ui::put_text(63, 2, 0x4F, data::huecrack_colours_label, &image);
    // A running game keeps its colours, because its board and hidden row store these very
    // attributes.
    if (!state.game.game_in_progress) draw_colour_set(state.game);
    // The button places must be set before the loop below draws from them.
    lay_out_buttons(state.game);
    for (int i = 0; i < state.game.colours(); ++i) {
        const ButtonPlace& place = state.game.button_places[size_t(i)];
        ui::put_char(place.column, place.row, uint8_t(state.game.colour_set[size_t(i)]), piece_char, &image);
        ui::put_char(place.column + 1, place.row, uint8_t(state.game.colour_set[size_t(i)]), piece_char, &image);
    }
    ui::draw_shadow_box(2, top, 76, height, 0x4C, &image);
    ui::draw_double_box(3, top + 1, 6, height - 2, 0x6C, &image);
    for (int c = 0; c < guess_columns; ++c)
        for (int p = 0; p < n; ++p) put_piece(column_x(c), place_row(n, p), empty_cell, &image);
    ui::put_text(0, 24, 0x4F, data::huecrack_command_bar, &image);

    ui::mouse_hide();
    ui::present_screen(image);
    if (state.game.game_in_progress || state.game.game_won) {
        for (int c = 0; c < guess_columns; ++c)
            for (int p = 0; p < n; ++p) draw_piece(column_x(c), place_row(n, p), state.game.cell(p, c));
        // Pegs go under the columns before the current one; the second bound keeps a stray column
        // number inside the board.
        for (int c = 0; c < state.game.current_column && c < guess_columns; ++c) draw_pegs(c);
        if (state.game.game_won) show_solution();
    }
    ui::mouse_show();
}

}  // namespace huecrack
