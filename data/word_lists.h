// word_lists.h: the built-in Scramblet word lists: list 0..3 holds words of 4..7 letters.
#pragma once

namespace data {

constexpr int word_list_count = 4;

// Entries of list 0..3 (304, 302, 283, 292); 0 for any other list.
int word_count(int list);
// Entry `index` of the list, upper case; "" outside the list. A word that occurs
// twice in a list is two entries.
const char* word_at(int list, int index);

}  // namespace data
