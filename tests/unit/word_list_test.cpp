// word_list_test.cpp: the four Scramblet word lists: sizes, spelling, reach of the index.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "data/word_lists.h"

namespace {

// A repeated word counts once towards the repeats however its entries are placed: list 0 has 304
// entries and 12 repeats, hence 292 different words.
TEST(WordLists, CountsAndLengths) {
    const int expected_counts[] = {304, 302, 283, 292};
    const int expected_repeats[] = {12, 8, 9, 2};  // words that occur twice
    int total = 0;
    for (int list = 0; list < data::word_list_count; ++list) {
        ASSERT_EQ(data::word_count(list), expected_counts[list]);
        std::map<std::string, int> seen;
        for (int i = 0; i < data::word_count(list); ++i) {
            const char* word = data::word_at(list, i);
            // List 0 holds words of four letters and list 3 words of seven, so the list number
            // alone gives the length.
            ASSERT_EQ(int(std::strlen(word)), list + 4) << "list " << list << " entry " << i;
            for (const char* p = word; *p; ++p) EXPECT_TRUE(*p >= 'A' && *p <= 'Z') << word;
            ++seen[word];
        }
        int repeats = 0;
        for (const auto& [word, count] : seen) {
            EXPECT_LE(count, 2) << word;
            if (count == 2) ++repeats;
        }
        EXPECT_EQ(repeats, expected_repeats[list]) << "list " << list;
        total += data::word_count(list);
    }
    EXPECT_EQ(total, 1181);
}

// Besides the first and last entries, index 256 is tried in each list because it no longer fits in
// a byte: cut to eight bits it would become 0 and give "ACHE" in place of "SUIT".
TEST(WordLists, EveryEntryIsReachable) {
    struct Case {
        int list, index;
        const char* word;
    } cases[] = {
        {0, 0, "ACHE"},      {0, 303, "ZEAL"},    {0, 255, "STOP"},    {0, 256, "SUIT"},
        {1, 0, "ABOUT"},     {1, 301, "ZEBRA"},   {1, 256, "STORM"},
        {2, 0, "ABRUPT"},    {2, 282, "ZIPPER"},  {2, 256, "SURVEY"},
        {3, 0, "ABOLISH"},   {3, 291, "WRITING"}, {3, 256, "STELLAR"},
    };
    for (const auto& c : cases) EXPECT_STREQ(data::word_at(c.list, c.index), c.word) << c.list << "/" << c.index;
}

// Index 304 is one past the end of list 0. A bad list or index gives an empty string, not a null
// pointer, and a bad list has a count of 0, so a loop over it does nothing.
TEST(WordLists, OutsideTheListsThereIsNoWord) {
    EXPECT_STREQ(data::word_at(0, 304), "");
    EXPECT_STREQ(data::word_at(3, -1), "");
    EXPECT_STREQ(data::word_at(4, 0), "");
    EXPECT_EQ(data::word_count(-1), 0);
    EXPECT_EQ(data::word_count(4), 0);
}

}  // namespace
