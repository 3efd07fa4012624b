// scramblet_model_test.cpp: the Scramblet deal, typing into answers and moving the cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "data/word_lists.h"
#include "games/scramblet/scramblet_model.h"
#include "services/random.h"

namespace {

using namespace scramblet;

// Tests the rules of the Scramblet game state without a screen. A game is dealt from a fixed seed,
// so that a failure repeats, and is then driven through the model's free functions: edit_answer
// changes the current answer, check_answer afterwards brings the solved flag, the correct count
// and the groups shown up to date, and select_jumble and move_cursor choose the jumble. Order
// matters in the deal: it is prepared and the generator seeded before the words are drawn, and
// play is reset last.
ScrambletGame dealt(GameMode mode, uint16_t word_size, uint16_t seed) {
    ScrambletGame game;
    prepare_deal(game, mode, word_size);
    services::seed_random(seed);
    deal_words(game);
    game.in_progress = 1;
    reset_play(game);
    return game;
}

// Checks after each key, so a word can be solved in the middle of `keys`; in the one-at-a-time
// mode the keys after it then go to the next jumble.
void type(ScrambletGame& game, GameMode mode, const std::string& keys) {
    for (char c : keys) {
        edit_answer(game, uint8_t(c));
        check_answer(game, mode);
    }
}

TEST(ScrambletDeal, EveryJumbleIsAWellShuffledAnagramOfItsWord) {
    for (uint16_t word_size = 0; word_size <= variable_word_size; ++word_size) {
        for (uint16_t seed : {0, 1, 4660, 65535}) {
            const ScrambletGame game = dealt(GameMode::eighteen_at_a_time, word_size, seed);
            // Holds the index without its list, so the same index drawn from two lists would leave
            // the set smaller than jumble_count.
            std::set<uint16_t> indices;
            for (const Jumble& j : game.jumbles) {
                const int length = j.length();
                if (word_size != variable_word_size) {
                    EXPECT_EQ(j.word_list, word_size);
                }
                ASSERT_LT(j.index, data::word_count(j.word_list));
                EXPECT_STREQ(j.solution, data::word_at(j.word_list, j.index));
                ASSERT_EQ(int(std::strlen(j.jumble.data())), length);
                std::string letters(j.jumble.data()), word(j.solution);
                std::sort(letters.begin(), letters.end());
                std::sort(word.begin(), word.end());
                EXPECT_EQ(letters, word) << j.jumble.data() << " / " << j.solution;
                EXPECT_GE(letters_out_of_place(j.jumble.data(), j.solution, length), length - 2) << j.solution;
                EXPECT_EQ(j.answer[0], '\0');
                EXPECT_EQ(j.solved, 0);
                indices.insert(j.index);
            }
            // No index twice, even across lists.
            EXPECT_EQ(indices.size(), size_t(jumble_count)) << "size " << word_size << " seed " << seed;
        }
    }
}

TEST(ScrambletDeal, EveryWordOfTheListsCanBeShuffled) {
    services::seed_random(99);
    for (int list = 0; list < data::word_list_count; ++list) {
        // List n holds the words of n + 4 letters, so list 2 has the six-letter words.
        const int length = list + 4;
        for (int i = 0; i < data::word_count(list); ++i) {
            const char* word = data::word_at(list, i);
            char jumble[word_buffer_bytes] = {};
            std::strcpy(jumble, word);
            shuffle_word(jumble, word, length);
            EXPECT_GE(letters_out_of_place(jumble, word, length), length - 2) << word;
        }
    }
}

TEST(ScrambletDeal, WordsThatCannotMoveEnoughLettersAreLeftAsTheyAre) {
    services::seed_random(7);
    // At least length - 2 letters must end up out of place. AAAAB needs 3, but B can only trade
    // places with one A, which moves 2, so it stays; AAAB needs 2 and the same trade is enough.
    struct Case {
        const char* word;
        bool shuffled;
    } cases[] = {{"AAAA", false}, {"AAAAB", false}, {"AAAB", true}, {"AABBC", true}, {"ABABAB", true}};
    for (const auto& c : cases) {
        const int length = int(std::strlen(c.word));
        char jumble[word_buffer_bytes] = {};
        std::strcpy(jumble, c.word);
        shuffle_word(jumble, c.word, length);
        if (c.shuffled) EXPECT_GE(letters_out_of_place(jumble, c.word, length), length - 2) << c.word;
        else EXPECT_STREQ(jumble, c.word);
    }
}

TEST(ScrambletDeal, OnlyTheSixModesShowGroupsOneByOne) {
    // groups_shown is the number of the last group shown, counted from 0: 0 is the first six
    // jumbles alone, 2 is all eighteen.
    struct Case {
        GameMode mode;
        uint16_t groups;
    } cases[] = {{GameMode::one_at_a_time, 2},      {GameMode::six_at_a_time, 0},
                 {GameMode::eighteen_at_a_time, 2}, {GameMode::timed_one_at_a_time, 2},
                 {GameMode::timed_six_at_a_time, 0}, {GameMode::timed_eighteen_at_a_time, 2}};
    for (const auto& c : cases) EXPECT_EQ(dealt(c.mode, 0, 5).groups_shown, c.groups) << int(c.mode);
}

// A game whose words are known: jumble i holds `word`.
ScrambletGame known(GameMode mode, const char* word) {
    // Word size 0 deals four-letter words, so `word` must have four letters as well. Only the
    // pointer to the solution is replaced, so the text must outlive the game.
    ScrambletGame game = dealt(mode, 0, 3);
    for (Jumble& j : game.jumbles) j.solution = word;
    return game;
}

TEST(ScrambletTyping, OnlyTheStoredWordIsAccepted) {
    ScrambletGame game = known(GameMode::eighteen_at_a_time, "EACH");
    type(game, GameMode::eighteen_at_a_time, "ache");  // the same letters, another word of the list
    EXPECT_STREQ(game.jumbles[0].answer.data(), "ACHE");
    EXPECT_EQ(game.jumbles[0].solved, 0);
    type(game, GameMode::eighteen_at_a_time, "\b\b\b\b");
    EXPECT_EQ(game.cursor_position, 0);
    type(game, GameMode::eighteen_at_a_time, "each");
    EXPECT_EQ(game.jumbles[0].solved, 1);
    EXPECT_EQ(game.correct_count, 1);
}

TEST(ScrambletTyping, LettersOnlyAndNoMoreThanTheWordHolds) {
    ScrambletGame game = known(GameMode::eighteen_at_a_time, "EACH");
    // The literal is split because \x1B followed directly by e would be read as one longer hex
    // number. @ is the character just before A, the edge of the letter range.
    type(game, GameMode::eighteen_at_a_time, "1 @\r\x1B" "e-a");
    EXPECT_STREQ(game.jumbles[0].answer.data(), "EA");
    EXPECT_EQ(game.cursor_position, 2);
    // The second C fills the fourth and last place, so X has no room and is dropped.
    type(game, GameMode::eighteen_at_a_time, "CCX");
    EXPECT_STREQ(game.jumbles[0].answer.data(), "EACC");
    EXPECT_EQ(game.cursor_position, 4);
    // Backspace at the start of an empty answer does nothing.
    type(game, GameMode::eighteen_at_a_time, "\b\b\b\b\b\b");
    EXPECT_STREQ(game.jumbles[0].answer.data(), "");
    EXPECT_EQ(game.cursor_position, 0);
}

TEST(ScrambletTyping, BackspaceUnsolvesAndTheCountFollowsLater) {
    ScrambletGame game = known(GameMode::eighteen_at_a_time, "EACH");
    type(game, GameMode::eighteen_at_a_time, "EACH");
    EXPECT_EQ(game.correct_count, 1);
    type(game, GameMode::eighteen_at_a_time, "\b");
    EXPECT_EQ(game.jumbles[0].solved, 0);
    EXPECT_EQ(game.correct_count, 1);  // not recomputed yet
    select_jumble(game, 1);
    // Solving jumble 1 recounts the solved jumbles; adding one to the old count would give 2.
    type(game, GameMode::eighteen_at_a_time, "EACH");
    EXPECT_EQ(game.correct_count, 1);  // jumble 1 counts, jumble 0 no longer does
}

TEST(ScrambletTyping, OneAtATimeMovesOnAsSoonAsAJumbleIsSolved) {
    ScrambletGame game = known(GameMode::one_at_a_time, "EACH");
    // The last letter is entered separately because type() throws away the CheckResult.
    type(game, GameMode::one_at_a_time, "EAC");
    EXPECT_EQ(game.current, 0);
    edit_answer(game, 'H');
    const CheckResult result = check_answer(game, GameMode::one_at_a_time);
    EXPECT_TRUE(result.solved);
    EXPECT_TRUE(result.advanced);
    EXPECT_EQ(game.current, 1);
    EXPECT_EQ(game.cursor_position, 0);
    // No select_jumble is needed, as a solved word moves on by itself; after the last one, current
    // is 18, one past the end of the jumbles.
    for (int i = 1; i < jumble_count; ++i) type(game, GameMode::one_at_a_time, "EACH");
    EXPECT_EQ(game.correct_count, 18);
    EXPECT_EQ(game.current, 18);
    // Past the last jumble nothing is typed anywhere.
    EXPECT_FALSE(edit_answer(game, 'E'));
    EXPECT_FALSE(check_answer(game, GameMode::one_at_a_time).solved);
}

TEST(ScrambletTyping, GroupsAppearAtSixAndTwelveSolved) {
    const GameMode mode = GameMode::six_at_a_time;
    ScrambletGame game = known(mode, "EACH");
    for (int i = 0; i < 12; ++i) {
        select_jumble(game, i);
        for (char c : std::string("EAC")) edit_answer(game, uint8_t(c));
        edit_answer(game, 'H');
        const CheckResult result = check_answer(game, mode);
        EXPECT_EQ(result.groups_changed, i == 5 || i == 11) << i;
        // The sixth word (i = 5) brings the second group and the twelfth (i = 11) the third, so
        // jumble 6 is already on show when the loop selects it.
        EXPECT_EQ(game.groups_shown, i < 5 ? 0 : i < 11 ? 1 : 2) << i;
    }
    EXPECT_EQ(jumbles_shown(game, mode), 18);
}

TEST(ScrambletCursor, MovesWrapAndStayInTheGroupsShown) {
    ScrambletGame six = known(GameMode::six_at_a_time, "EACH");
    const GameMode mode = GameMode::six_at_a_time;
    // Up from the top row leads to the bottom one, jumble 12, which is still hidden; a move to a
    // hidden group is refused, not redirected.
    EXPECT_FALSE(move_cursor(six, mode, CursorMove::up));
    EXPECT_FALSE(move_cursor(six, mode, CursorMove::down));  // only the first group is shown
    EXPECT_TRUE(move_cursor(six, mode, CursorMove::left));
    EXPECT_EQ(six.current, 5);
    EXPECT_TRUE(move_cursor(six, mode, CursorMove::right));
    EXPECT_EQ(six.current, 0);
    six.groups_shown = 1;
    EXPECT_TRUE(move_cursor(six, mode, CursorMove::down));
    EXPECT_EQ(six.current, 6);
    EXPECT_FALSE(move_cursor(six, mode, CursorMove::down));

    ScrambletGame all = known(GameMode::eighteen_at_a_time, "EACH");
    const GameMode all_mode = GameMode::eighteen_at_a_time;
    all.jumbles[12].answer = {'E', 'A', '\0'};
    EXPECT_TRUE(move_cursor(all, all_mode, CursorMove::up));  // from row 0 to row 2
    EXPECT_EQ(all.current, 12);
    EXPECT_EQ(all.cursor_position, 2);  // behind what was typed there
    EXPECT_TRUE(move_cursor(all, all_mode, CursorMove::down));
    EXPECT_EQ(all.current, 0);

    ScrambletGame one = known(GameMode::one_at_a_time, "EACH");
    for (CursorMove move : {CursorMove::up, CursorMove::down, CursorMove::left, CursorMove::right})
        EXPECT_FALSE(move_cursor(one, GameMode::one_at_a_time, move));
    EXPECT_EQ(one.current, 0);
}

TEST(ScrambletCursor, ClicksFindTheAnswerLinesOfTheJumblesShown) {
    ScrambletGame game = dealt(GameMode::six_at_a_time, 2, 8);  // six letters
    const GameMode mode = GameMode::six_at_a_time;
    // Answers start at column 12 and lie 11 columns and 3 rows apart: jumble 5 is at 12 + 5 * 11 =
    // 67 on row 13, and jumble 13 at column 23 on row 13 + 2 * 3 = 19.
    EXPECT_EQ(jumble_at(game, mode, 12, 13), 0);
    EXPECT_EQ(jumble_at(game, mode, 17, 13), 0);
    EXPECT_EQ(jumble_at(game, mode, 18, 13), -1);  // the blank behind the underscores
    EXPECT_EQ(jumble_at(game, mode, 12, 12), -1);  // the jumble's own letters
    EXPECT_EQ(jumble_at(game, mode, 67, 13), 5);
    EXPECT_EQ(jumble_at(game, mode, 12, 16), -1);  // the second group is not shown yet
    game.groups_shown = 1;
    EXPECT_EQ(jumble_at(game, mode, 12, 16), 6);
    EXPECT_EQ(jumble_at(game, GameMode::eighteen_at_a_time, 23, 19), 13);
    // On the grid this cell is the last letter of jumble 8 (columns 34 to 39); in the
    // one-at-a-time mode a click there finds nothing.
    EXPECT_EQ(jumble_at(game, GameMode::one_at_a_time, 39, 16), -1);
}

}  // namespace
