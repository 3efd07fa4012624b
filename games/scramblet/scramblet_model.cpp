// scramblet_model.cpp: dealing the jumbles, typing into answers and moving the cursor.
#include "games/scramblet/scramblet_model.h"

#include <algorithm>
#include <cstring>

#include "data/word_lists.h"
#include "services/random.h"

namespace scramblet {

namespace {

// A draw masked with `mask`, drawn again until it is below `limit`.
uint16_t draw_below(uint16_t mask, uint16_t limit) {
    // Rejecting draws, rather than taking a remainder, favours no value: with mask 7 and limit 5,
    // the draws 5, 6 and 7 are thrown away. The limit must be at least 1 or the loop never ends,
    // and the mask must cover limit - 1 or the top values never come up.
    for (;;) {
        const uint16_t r = services::rand15() & mask;
        if (r < limit) return r;
    }
}

void place_cursor_behind_answer(ScrambletGame& game) {
    // Row 2, column 3 gives jumble 15. This must be set first, because current_jumble reads it on
    // the next line.
    game.current = uint16_t(group_size * game.cursor_row + game.cursor_column);
    game.cursor_position = uint16_t(game.current_jumble().answer_length());
}

}  // namespace

int Jumble::answer_length() const { return int(std::find(answer.begin(), answer.end(), '\0') - answer.begin()); }

int letters_out_of_place(const char* jumble, const char* solution, int length) {
    int count = 0;
    for (int i = 0; i < length; ++i)
        if (jumble[i] != solution[i]) ++count;
    return count;
}

void shuffle_word(char* jumble, const char* solution, int length) {
    // A letter that stands m times keeps at least 2m - L of them in place whatever the
    // order, so L - 2 letters can move only while 2m - L <= 2. Every word of the lists
    // passes; a word that could not (one repeated letter, "AAAAB") is left as it is
    // rather than shuffled for ever.
    int most_repeated = 0;
    for (int i = 0; i < length; ++i) {
        int repeats = 0;
        for (int k = 0; k < length; ++k) repeats += solution[k] == solution[i];
        if (repeats > most_repeated) most_repeated = repeats;
    }
    // A length below 2 also has to stop here: with a single position, the search for a second one
    // would never end.
    if (length < 2 || 2 * most_repeated - length > 2) return;
    const uint16_t size = uint16_t(length);
    // Exchanges keep the letters of the word and only change their order. One exchange puts at
    // most two more letters out of place, so a four-letter word can be done after one, while seven
    // letters need five out of place and thus at least three exchanges.
    do {
        const uint16_t a = draw_below(7, size);
        uint16_t b = 0;
        do b = draw_below(7, size);
        while (b == a);
        const char letter = jumble[a];
        jumble[a] = jumble[b];
        jumble[b] = letter;
    } while (letters_out_of_place(jumble, solution, length) < length - 2);
}

void prepare_deal(ScrambletGame& game, GameMode mode, uint16_t word_size) {
    // Six at a time starts with the first group alone. The other modes get 2, which move_cursor
    // uses as the last row of the full grid.
    game.groups_shown = is_six_at_a_time(mode) ? 0 : 2;
    for (Jumble& j : game.jumbles) {
        // The mask gives lists 0 to 3, words of four to seven letters, chosen for each jumble
        // separately.
        j.word_list = word_size == variable_word_size ? uint16_t(services::rand15() & 3) : word_size;
        j.solved = 0;
    }
}

void deal_words(ScrambletGame& game) {
    for (Jumble& j : game.jumbles) j.answer.fill('\0');
    for (int i = 0; i < jumble_count; ++i) {
        Jumble& j = game.jumbles[size_t(i)];
        const uint16_t count = uint16_t(data::word_count(j.word_list));
        uint16_t r = 0;
        bool taken = true;
        // An index is dealt once per game, whichever list the earlier jumbles used.
        while (taken) {
            // The mask limits the draw to entries 0 to 511 of a list.
            r = draw_below(0x1FF, count);
            taken = false;
            // Only the jumbles before this one are compared, since the later ones still hold the
            // indexes of the previous game.
            for (int k = 0; k < i; ++k)
                if (game.jumbles[size_t(k)].index == r) taken = true;
        }
        j.index = r;
        j.solution = data::word_at(j.word_list, r);
        j.jumble.fill('\0');
        // Copies at most eight characters into the zeroed buffer, so the last byte remains a NUL.
        std::strncpy(j.jumble.data(), j.solution, j.jumble.size() - 1);
        shuffle_word(j.jumble.data(), j.solution, j.length());
    }
}

// Leaves the solved flags alone; prepare_deal has already cleared them.
void reset_play(ScrambletGame& game) {
    game.correct_count = 0;
    game.cursor_column = 0;
    game.cursor_row = 0;
    game.current = 0;
    game.cursor_position = 0;
}

bool edit_answer(ScrambletGame& game, uint8_t character) {
    if (game.current >= jumble_count) return false;
    Jumble& j = game.current_jumble();
    constexpr uint8_t backspace = 0x08;
    if (character == backspace) {
        // The cursor position equals the answer's length after a deal, a move or a typed letter,
        // so the cell before it is the last letter.
        if (game.cursor_position == 0) return false;
        --game.cursor_position;
        j.answer[game.cursor_position] = '\0';
        return true;
    }
    // Clears the bit that tells lower case from upper: 'q' (0x71) becomes 'Q' (0x51), the case
    // check_answer compares in.
    if (character >= 'a') character &= 0xDF;
    const int length = j.answer_length();
    // A full answer takes no more letters. That also bounds the writes below: for seven letters
    // the last one goes to index 6 and its NUL to 7, inside the nine bytes.
    if (character < 'A' || length >= j.length()) return false;
    j.answer[size_t(length)] = char(character);
    j.answer[size_t(length) + 1] = '\0';
    game.cursor_position = uint16_t(length + 1);
    return true;
}

CheckResult check_answer(ScrambletGame& game, GameMode mode) {
    CheckResult result;
    if (game.current >= jumble_count) return result;
    Jumble& j = game.current_jumble();
    if (std::strcmp(j.answer.data(), j.solution) != 0) {
        j.solved = 0;  // the count follows at the next correct answer
        return result;
    }
    result.solved = true;
    j.solved = 1;
    if (is_one_at_a_time(mode)) {
        game.cursor_position = 0;
        // May step to 18 after the last word; the functions that use current test for that before
        // indexing.
        ++game.current;
        result.advanced = true;
    }
    // Counted afresh from the flags instead of adding one, so a word that is solved, spoiled and
    // solved again counts once.
    uint16_t solved = 0;
    for (const Jumble& each : game.jumbles) solved = uint16_t(solved + (each.solved ? 1 : 0));
    game.correct_count = solved;
    if (is_six_at_a_time(mode)) {
        // The sixth correct answer opens the second group and the twelfth the third. Testing
        // groups_shown as well reports each opening once, and a group stays open even if the count
        // falls later.
        if (game.correct_count > 5 && game.groups_shown == 0) {
            game.groups_shown = 1;
            result.groups_changed = true;
        } else if (game.correct_count > 11 && game.groups_shown == 1) {
            game.groups_shown = 2;
            result.groups_changed = true;
        }
    }
    return result;
}

bool move_cursor(ScrambletGame& game, GameMode mode, CursorMove move) {
    if (is_one_at_a_time(mode)) return false;
    const bool six = is_six_at_a_time(mode);
    const uint16_t last_row = game.groups_shown;
    switch (move) {
    case CursorMove::up:
        // Six at a time, the top and bottom rows are barriers; with all eighteen shown, the cursor
        // wraps from row 0 to row 2 and back. A refusal returns before anything has changed.
        if (six && game.cursor_row == 0) return false;
        game.cursor_row = game.cursor_row == 0 ? last_row : uint16_t(game.cursor_row - 1);
        break;
    case CursorMove::down:
        if (six && game.cursor_row >= last_row) return false;
        game.cursor_row = game.cursor_row >= last_row ? 0 : uint16_t(game.cursor_row + 1);
        break;
    case CursorMove::left:
        // Left and right wrap within the row, from column 0 to 5 and back, and are never refused.
        game.cursor_column = game.cursor_column == 0 ? uint16_t(group_size - 1) : uint16_t(game.cursor_column - 1);
        break;
    case CursorMove::right:
        game.cursor_column = game.cursor_column >= group_size - 1 ? 0 : uint16_t(game.cursor_column + 1);
        break;
    }
    place_cursor_behind_answer(game);
    return true;
}

void select_jumble(ScrambletGame& game, int i) {
    game.cursor_row = uint16_t(i / group_size);
    game.cursor_column = uint16_t(i % group_size);
    place_cursor_behind_answer(game);
}

int jumbles_shown(const ScrambletGame& game, GameMode mode) {
    // No grid in this layout, so jumble_at finds nothing in it.
    if (is_one_at_a_time(mode)) return 0;
    if (is_six_at_a_time(mode)) return group_size * (game.groups_shown + 1);
    return jumble_count;
}

int jumble_at(const ScrambletGame& game, GameMode mode, int column, int row) {
    const int shown = jumbles_shown(game, mode);
    for (int i = 0; i < shown && i < jumble_count; ++i) {
        const int left = multi_column(i);
        // Only the answer line counts, one row below the letters: a four-letter jumble 0 is hit in
        // columns 12 to 15 of row 13. Columns are 11 apart and words at most seven long, so two
        // jumbles never overlap.
        if (row == multi_row(i) + 1 && column >= left && column <= left + game.jumbles[size_t(i)].length() - 1)
            return i;
    }
    return -1;
}

}  // namespace scramblet
