// scramblet_model.h: the Scramblet rules without the screen: modes, the deal of
// eighteen jumbles, typing into an answer and moving between jumbles.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace scramblet {

constexpr int jumble_count = 18;
constexpr int group_size = 6;
constexpr int word_buffer_bytes = 9;  // the longest word, seven letters, and its NUL
constexpr uint16_t variable_word_size = 4;

enum class GameMode : uint16_t {
    one_at_a_time = 0,
    six_at_a_time = 1,
    eighteen_at_a_time = 2,
    timed_one_at_a_time = 3,
    timed_six_at_a_time = 4,
    timed_eighteen_at_a_time = 5,
};
constexpr int mode_count = 6;
constexpr bool is_one_at_a_time(GameMode m) { return m == GameMode::one_at_a_time || m == GameMode::timed_one_at_a_time; }
constexpr bool is_six_at_a_time(GameMode m) { return m == GameMode::six_at_a_time || m == GameMode::timed_six_at_a_time; }
constexpr bool is_timed(GameMode m) { return uint16_t(m) >= uint16_t(GameMode::timed_one_at_a_time); }

struct Jumble {
    uint16_t word_list = 0;  // the word has word_list + 4 letters
    uint16_t index = 0;      // its entry in the list
    const char* solution = "";
    std::array<char, word_buffer_bytes> jumble{};
    std::array<char, word_buffer_bytes> answer{};
    uint16_t solved = 0;

    int length() const { return int(word_list) + 4; }
    int answer_length() const;
};

struct ScrambletGame {
    std::array<Jumble, jumble_count> jumbles{};
    uint16_t correct_count = 0;
    uint16_t current = 0;
    uint16_t cursor_row = 0;     // 0..2
    uint16_t cursor_column = 0;  // 0..5
    uint16_t cursor_position = 0;
    uint16_t groups_shown = 0;   // groups of six beyond the first
    uint16_t in_progress = 0;
    uint16_t game_won = 0;

    Jumble& current_jumble() { return jumbles[current]; }
};

// The first steps of a deal, before the generator is seeded: the groups shown and
// every jumble's list (a random list each for the variable size).
void prepare_deal(ScrambletGame& game, GameMode mode, uint16_t word_size);
// Draws eighteen different entries and shuffles each; the generator is seeded.
void deal_words(ScrambletGame& game);
// Exchanges random letters of `jumble` (a copy of `solution`) until at least L - 2
// of its L letters stand out of place.
void shuffle_word(char* jumble, const char* solution, int length);
int letters_out_of_place(const char* jumble, const char* solution, int length);
// After the deal: nothing solved, the cursor on the first jumble.
void reset_play(ScrambletGame& game);

// Typing a key into the current jumble, in two steps: the answer changes (Backspace
// takes the last letter off, a letter from 'A' up is appended while there is room),
// then the answer is compared with the word.
bool edit_answer(ScrambletGame& game, uint8_t character);  // true when the answer changed

struct CheckResult {
    bool solved = false;          // the answer equals the word
    bool advanced = false;        // one at a time: the next jumble became current
    bool groups_changed = false;  // six at a time: another group appeared
};
CheckResult check_answer(ScrambletGame& game, GameMode mode);

enum class CursorMove { up, down, left, right };
// Moves between the jumbles shown in the multi modes; false when the move is refused.
bool move_cursor(ScrambletGame& game, GameMode mode, CursorMove move);
// Makes jumble i current (multi modes), the cursor behind its answer.
void select_jumble(ScrambletGame& game, int i);

// How many jumbles the multi layouts show in `mode`.
int jumbles_shown(const ScrambletGame& game, GameMode mode);
// The jumble whose answer line holds (column, row) among those shown, or -1.
int jumble_at(const ScrambletGame& game, GameMode mode, int column, int row);

// Where jumble i stands in the multi layouts: its letters on `row`, its answer below.
constexpr int multi_column(int i) { return 12 + 11 * (i % group_size); }
constexpr int multi_row(int i) { return 12 + 3 * (i / group_size); }
// Where the current jumble stands in the one-at-a-time layout.
constexpr int single_column(int length) { return 39 - length / 2; }
constexpr int single_row = 15;

}  // namespace scramblet
