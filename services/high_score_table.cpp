// high_score_table.cpp: ranking and insertion in the high-score tables.
#include "services/high_score_table.h"

#include <cstring>

#include "services/high_scores.h"
#include "services/services_state.h"

namespace services {


// Ranks scores in one flat table that gives each game five consecutive entries, best first.
// qualifying_slot finds where a score belongs and insert_score opens that slot with a blank name
// for the caller to fill; the order holds only if the slot came from the same table and score.
bool lower_is_better(int game) { return game == game_jigsaw || game == game_scramblet || game == game_nudgeboard; }

HighScoreTable built_in_high_scores() {
    HighScoreTable table{};
    for (int i = 0; i < high_score_entries; ++i) {
        HighScoreEntry& entry = table[size_t(i)];
        entry.score = lower_is_better(i / entries_per_game) ? built_in_time_ticks : 0;
        std::memset(entry.name, ' ', name_length);
        entry.name[name_length] = '\0';
    }
    return table;
}

int qualifying_slot(const HighScoreTable& table, int game, uint16_t score) {
    if (game < 0 || game >= games) return -1;
    const bool lower = lower_is_better(game);
    for (int s = 0; s < entries_per_game; ++s) {
        const uint16_t held = table[size_t(game * entries_per_game + s)].score;
        // The strict comparison lets earlier results keep their place: against 50, 40, 40, 30, 0 a
        // new 40 gets slot 3.
        if (lower ? held > score : held < score) return s;
    }
    return -1;
}

void insert_score(HighScoreTable& table, int game, int slot, uint16_t score) {
    if (game < 0 || game >= games || slot < 0 || slot >= entries_per_game) return;
    const size_t base = size_t(game * entries_per_game);
    // Works from the bottom up so that no entry is overwritten before it has been copied down.
    for (int s = entries_per_game - 1; s > slot; --s) table[base + size_t(s)] = table[base + size_t(s - 1)];
    HighScoreEntry& entry = table[base + size_t(slot)];
    entry.score = score;
    std::memset(entry.name, ' ', name_length);
    entry.name[name_length] = '\0';
}

bool score_qualifies(int game, uint16_t score) { return qualifying_slot(state.high_score_table, game, score) >= 0; }

}  // namespace services
