// echoette_model.cpp: the Echoette button table, limits and turn bookkeeping.
#include "games/echoette/echoette_model.h"

#include <algorithm>

#include "data/echoette_texts.h"

namespace echoette {

const std::array<ButtonInfo, max_buttons> button_table = {{
    {32, 14, 0x1F, 262},
    {37, 11, 0x2F, 330},
    {42, 14, 0x3F, 196},
    {37, 17, 0x4F, 392},
    {47, 11, 0x5F, 294},
    {47, 17, 0x6F, 220},
    {27, 11, 0x7F, 440},
    {27, 17, 0x1F, 247},
    {22, 14, 0x2F, 523},
    {52, 14, 0x3F, 175},
}};

const std::array<IntervalOption, interval_count> interval_table = {{
    {90, 54},  // 3-5 seconds
    {72, 36},  // 2-4 seconds
    {36, 18},  // 1-2 seconds
}};

uint16_t button_divisor(int button) { return tone_divisor(button_table[size_t(button)].tone_hz); }

char button_key(int button) { return data::echoette_keys[button]; }

int key_to_button(uint8_t character, int count) {
    for (int b = 0; b < count && b < max_buttons; ++b)
        if (uint8_t(button_key(b)) == character) return b + 1;
    return 0;
}

int mouse_to_button(int column, int row, int count) {
    for (int b = 0; b < count && b < max_buttons; ++b) {
        const ButtonInfo& info = button_table[size_t(b)];
        if (column >= info.column && column < info.column + button_width && row >= info.row &&
            row < info.row + button_height)
            return b + 1;
    }
    return 0;
}

uint16_t replay_step_ticks(uint16_t time_limit_ticks) {
    // The limit is a signed word here: a limit above 7FFFh would be negative.
    const int step = int16_t(time_limit_ticks) / 8;
    return uint16_t(std::clamp(step, 6, 18));
}

uint16_t lowered_time_limit(uint16_t time_limit_ticks, uint16_t lowest_ticks) {
    const int lowered = int(int16_t(time_limit_ticks)) - 4;
    return uint16_t(std::max(lowered, int(lowest_ticks)));
}

void EchoetteGame::start(uint16_t starting_limit_ticks) {
    sequence.fill(0);
    entries.fill(0);
    sequence_length = 0;
    entered_count = 0;
    in_progress = 1;
    time_limit = starting_limit_ticks;
}

void EchoetteGame::begin_turn() {
    all_correct = 1;
    entries.fill(0);
}

void EchoetteGame::extend(uint16_t button) {
    sequence[sequence_length] = button;
    if (sequence_length < max_sequence_length) ++sequence_length;
}

void EchoetteGame::record_entry(int button) {
    // No turn asks for more than the 100 entries there is room for: a press beyond
    // that can only be wrong.
    if (entered_count >= sequence_slots) {
        all_correct = 0;
        return;
    }
    entries[entered_count] = uint16_t(button - 1);
    ++entered_count;
    all_correct = std::equal(entries.begin(), entries.begin() + entered_count, sequence.begin()) ? 1 : 0;
}

}  // namespace echoette
