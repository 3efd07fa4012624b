// huecrack_game.cpp: the pure rules of Huecrack.
#include "games/huecrack/huecrack_game.h"

#include <algorithm>

#include "services/random.h"

namespace huecrack {

// Holds the rules without any drawing: colour sets and hidden rows are drawn at random, and
// guesses are marked against the hidden row. draw_hidden_row relies on a valid colour set with
// enough colours and repairs both first. Marks come in two passes, exact matches before colours
// found elsewhere, and count_pegs turns them into totals. Blanks and empty places share the value
// 0, so an empty place can earn a mark too.
Marks column_marks(const HuecrackGame& game, int column) {
    const int n = game.places();
    Marks marks{};
    for (int p = 0; p < n; ++p)
        if (game.cell(p, column) == game.hidden_row[size_t(p)]) marks[size_t(p)] = 1;
    // Each place is judged on its own: a hidden place can back several white marks.
    for (int p = 0; p < n; ++p) {
        if (marks[size_t(p)] != 0) continue;
        for (int q = 0; q < n; ++q) {
            if (q != p && game.cell(p, column) == game.hidden_row[size_t(q)]) {
                // With hidden A B C and guess B B D, the second B is black and the first still
                // becomes white.
                marks[size_t(p)] = 2;
                break;
            }
        }
    }
    return marks;
}

PegCounts count_pegs(const Marks& marks, int places) {
    PegCounts counts;
    for (int p = 0; p < places; ++p) {
        if (marks[size_t(p)] == 1) ++counts.black;
        if (marks[size_t(p)] == 2) ++counts.white;
    }
    return counts;
}

void draw_colour_set(HuecrackGame& game) {
    const int wanted = game.colours();
    int drawn = 0;
    while (drawn < wanted) {
        // Grey background with a random foreground. Of the 16 values 14 are usable, so even eight
        // different colours can be found.
        const uint16_t attribute = uint16_t((services::rand15() & 0x0F) | 0x70);
        if (!is_piece_colour(attribute)) continue;
        const auto end = game.colour_set.begin() + drawn;
        if (std::find(game.colour_set.begin(), end, attribute) != end) continue;
        game.colour_set[size_t(drawn++)] = attribute;
    }
}

bool colour_set_valid(const HuecrackGame& game) {
    const int count = game.colours();
    for (int i = 0; i < count; ++i) {
        const uint16_t colour = game.colour_set[size_t(i)];
        if (!is_piece_colour(colour)) return false;
        for (int j = 0; j < i; ++j)
            if (game.colour_set[size_t(j)] == colour) return false;
    }
    return true;
}

void lay_out_buttons(HuecrackGame& game) {
    game.button_places.fill({});
    const int count = game.colours();
    for (int i = 0; i < count; ++i) {
        ButtonPlace& place = game.button_places[size_t(i)];
        if (count == 4) {
            place = {uint16_t(64 + 3 * i), 4};
        } else if (count == 6) {
            // Six buttons form two rows of three: i = 4 lands in column 68, row 5.
            place = {uint16_t(64 + 4 * (i % 3)), uint16_t(3 + 2 * (i / 3))};
        } else {
            place = {uint16_t(64 + 3 * (i % 4)), uint16_t(3 + 2 * (i / 4))};
        }
    }
}

void draw_hidden_row(HuecrackGame& game) {
    mend_colour_choice(game);  // otherwise five different colours could never be found
    // A valid set is kept, so the hidden row uses the colours already on the buttons.
    if (!colour_set_valid(game)) draw_colour_set(game);
    const int n = game.places();
    const int colours = game.colours();
    game.hidden_row.fill(empty_cell);
    for (int p = 0; p < n; ++p) {
        for (;;) {
            const int k = services::rand15() & 7;
            // Lets in one colour more than there are places, if the set has it: four places with
            // eight colours use entries 0 to 4.
            if (k > n || k >= colours) continue;
            const uint16_t colour = game.colour_set[size_t(k)];
            const auto end = game.hidden_row.begin() + p;
            if (std::find(game.hidden_row.begin(), end, colour) != end) continue;
            game.hidden_row[size_t(p)] = colour;
            break;
        }
    }
    // One time in four a random place is blanked; values past the last place are drawn again.
    if (game.blanks_allowed && (services::rand15() & 3) == 0) {
        int p = 0;
        do p = services::rand15() & 7;
        while (p >= n);
        game.hidden_row[size_t(p)] = empty_cell;
    }
}

void mend_colour_choice(HuecrackGame& game) {
    if (game.width_choice == 2 && game.colour_choice == 0) game.colour_choice = 1;
}

uint16_t winning_score(const HuecrackGame& game) {
    constexpr std::array<uint16_t, 3> width_bonus{0, 5, 14};
    const int width = std::min<int>(game.width_choice, 2);
    // Five places solved in column 3 give 14 + 22 - 3 = 33 points.
    return uint16_t(width_bonus[size_t(width)] + guess_columns - std::min<int>(game.current_column, guess_columns));
}

}  // namespace huecrack
