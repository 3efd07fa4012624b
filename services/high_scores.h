// high_scores.h: the six games' tables of five best results and the HISCORES file.
#pragma once

#include <cstdint>

namespace services {

enum Game : int { game_jigsaw = 0, game_huecrack = 1, game_echoette = 2, game_scramblet = 3, game_nudgeboard = 4, game_leapstone = 5 };

void load_high_scores();
void save_high_scores();
// Shows `game`'s table; with is_new the score is inserted if it qualifies and the
// player types a name.
void show_high_scores(const char* title, int game, bool is_new, uint16_t score);
// Whether `score` would enter `game`'s table.
bool score_qualifies(int game, uint16_t score);

void format_time(char* text /* 9 bytes */, uint16_t ticks);
void format_number(char* text /* 6 bytes */, uint16_t value);

}  // namespace services
