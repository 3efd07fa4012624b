// high_scores.cpp: placeholder until the tables land.
#include "services/high_scores.h"

#include <cstdio>

namespace services {

// Inert high-score functions: loading, saving and showing do nothing, no score qualifies, every
// time reads 00:00:00, and only format_number uses the value it is given.
void load_high_scores() {}
void save_high_scores() {}
void show_high_scores(const char*, int, bool, uint16_t) {}
bool score_qualifies(int, uint16_t) { return false; }
void format_time(char* text, uint16_t) { std::snprintf(text, 9, "00:00:00"); }
void format_number(char* text, uint16_t value) { std::snprintf(text, 6, "%u", unsigned(value)); }

}  // namespace services
