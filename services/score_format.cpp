// score_format.cpp: scores as text, a time of hh:mm:ss or a plain number.
#include "services/high_scores.h"

namespace services {
namespace {

void two_digits(char* text, unsigned value) {
    text[0] = char('0' + value / 10 % 10);
    text[1] = char('0' + value % 10);
}

}  // namespace

void format_time(char* text, uint16_t ticks) {
    // 18 ticks a second, less one in 72, comes close to the real 18.2.
    const unsigned seconds = ticks / 18u - ticks / 1296u;
    two_digits(text, seconds / 3600);
    text[2] = ':';
    two_digits(text + 3, seconds % 3600 / 60);
    text[5] = ':';
    two_digits(text + 6, seconds % 60);
    text[8] = '\0';
}

void format_number(char* text, uint16_t value) {
    char digits[5];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value = uint16_t(value / 10);
    } while (value != 0);
    for (int i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
    text[count] = '\0';
}

}  // namespace services
