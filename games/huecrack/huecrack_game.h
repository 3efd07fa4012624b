// huecrack_game.h: the Huecrack game state and its pure rules: geometry, colour sets,
// hidden rows, the black and white marks, and the score.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace huecrack {

constexpr int max_places = 5;
constexpr int max_colours = 8;
constexpr int board_columns = 24;  // stored per place; 0-21 are played
constexpr int guess_columns = 22;
constexpr uint16_t empty_cell = 0;  // an empty place on the board, a blank in the hidden row

struct ButtonPlace {
    uint16_t column = 0;
    uint16_t row = 0;
};

// The one game of the run; every field is a 16-bit word.
struct HuecrackGame {
    uint16_t width_choice = 0;   // 0-2: 3, 4 or 5 places
    uint16_t colour_choice = 0;  // 0-2: 4, 6 or 8 colours
    uint16_t blanks_allowed = 0;
    std::array<uint16_t, max_colours> colour_set{};
    std::array<ButtonPlace, max_colours> button_places{};
    std::array<uint16_t, max_places * board_columns> board{};  // index 24 x place + column
    std::array<uint16_t, max_places> hidden_row{};
    uint16_t current_column = 0;  // 0-22, 22 = every column used
    uint16_t current_place = 0;
    uint16_t selected_colour = 0;
    uint16_t game_in_progress = 0;
    uint16_t game_won = 0;
    uint16_t result_shown = 0;

    // Clamped so that a stray value never addresses past the board.
    int places() const { return (width_choice > 2 ? 2 : width_choice) + 3; }
    int colours() const { return ((colour_choice > 2 ? 2 : colour_choice) + 2) * 2; }
    uint16_t& cell(int place, int column) { return board[size_t(place * board_columns + column)]; }
    uint16_t cell(int place, int column) const { return board[size_t(place * board_columns + column)]; }
};

// Screen geometry for n places.
constexpr int board_height(int places) { return 2 * places + 5; }
constexpr int board_top(int places) { return 5 + (20 - board_height(places)) / 2; }
constexpr int column_x(int column) { return 10 + 3 * column; }
constexpr int place_row(int places, int place) { return board_top(places) + 2 * (place + 1); }
constexpr int peg_row(int places, int peg) { return board_top(places) + 2 * places + 1 + peg / 2; }

// A text attribute usable as a piece colour: grey background, not red, not grey on grey.
constexpr bool is_piece_colour(uint16_t attribute) {
    return (attribute & 0xFFF0) == 0x70 && attribute != 0x74 && attribute != 0x77;
}

// Per place: 0 no mark, 1 black (right colour, right place), 2 white (colour elsewhere).
using Marks = std::array<uint8_t, max_places>;
Marks column_marks(const HuecrackGame& game, int column);

struct PegCounts {
    int black = 0;
    int white = 0;
};
PegCounts count_pegs(const Marks& marks, int places);

// Draws a fresh colour set for the current number of colours from the shared generator.
void draw_colour_set(HuecrackGame& game);
// The first `colours` entries of the set are different piece colours.
bool colour_set_valid(const HuecrackGame& game);
// Places the colour buttons for the current number of colours; the others are cleared.
void lay_out_buttons(HuecrackGame& game);
// A hidden row of different colours from the first min(n + 1, colours) of the set,
// with one blank now and then when blanks are allowed.
void draw_hidden_row(HuecrackGame& game);

// Five different hidden colours cannot come from four: five places play with six.
void mend_colour_choice(HuecrackGame& game);

// Points of a game won with the current column: the width bonus plus the columns left.
uint16_t winning_score(const HuecrackGame& game);

}  // namespace huecrack
