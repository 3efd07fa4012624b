// high_score_table.h: the six games' tables of five best results as they live in memory.
#pragma once

#include <array>
#include <cstdint>

namespace services {

constexpr int games = 6;
constexpr int entries_per_game = 5;
constexpr int high_score_entries = games * entries_per_game;
constexpr int name_length = 20;
// The score of an empty entry in a game whose lower scores are better (00:55:52).
constexpr uint16_t built_in_time_ticks = 61199;

struct HighScoreEntry {
    uint16_t score = 0;
    char name[name_length + 1] = {};  // blank-padded, NUL-terminated
};

// Entry 5 * game + s is game's place s + 1, best first.
using HighScoreTable = std::array<HighScoreEntry, high_score_entries>;

// Jigsaw, Scramblet and Nudgeboard count elapsed ticks: less is better.
bool lower_is_better(int game);
// The built-in tables: the games' empty scores and names of 20 blanks.
HighScoreTable built_in_high_scores();
// The slot (0-4) at which `score` would enter `game`'s table, or -1. A score equal
// to an entry ranks below it.
int qualifying_slot(const HighScoreTable& table, int game, uint16_t score);
// Moves the entries from `slot` down by one (the fifth falls out) and puts `score`
// with a blank name at `slot`.
void insert_score(HighScoreTable& table, int game, int slot, uint16_t score);

}  // namespace services
