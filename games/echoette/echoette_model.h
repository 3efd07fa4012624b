// echoette_model.h: the Echoette rules without the screen: the button table, the
// options' limits, the sequence and the player's entries of a turn.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pc/ports.h"

namespace echoette {

constexpr int max_buttons = 10;
constexpr int sequence_slots = 100;
constexpr uint16_t max_sequence_length = 99;  // the 100th slot takes the draws beyond it
constexpr int button_width = 5;
constexpr int button_height = 3;

struct ButtonInfo {
    int column = 0;  // top-left cell
    int row = 0;
    uint8_t lit_attribute = 0;
    uint16_t tone_hz = 0;
};

// A game with n buttons uses the first n rows.
extern const std::array<ButtonInfo, max_buttons> button_table;

constexpr uint16_t tone_divisor(uint16_t tone_hz) { return uint16_t(pc::pit_input_hz / tone_hz); }
uint16_t button_divisor(int button);  // 0-based button
char button_key(int button);          // 0-based button: its letter of "HUJNIMYBGK"

// 0 visual only, 1 audio only, 2 both.
enum class ClueMode : uint16_t { visual = 0, audio = 1, both = 2 };
constexpr bool shows_light(ClueMode mode) { return mode != ClueMode::audio; }
constexpr bool sounds_tone(ClueMode mode) { return mode != ClueMode::visual; }

// 4, 6, 8 or 10 buttons for index 0..3.
constexpr int button_count_for_index(uint16_t index) { return 2 * (int(index) + 2); }

struct IntervalOption {
    uint16_t starting_ticks = 0;
    uint16_t lowest_ticks = 0;
};
constexpr int interval_count = 3;
extern const std::array<IntervalOption, interval_count> interval_table;

// The 1-based button among the first `count` whose key is `character` (upper case), else 0.
int key_to_button(uint8_t character, int count);
// The 1-based button among the first `count` whose 5 x 3 cells hold (column, row), else 0.
int mouse_to_button(int column, int row, int count);

// New turns show each button this long; replays take their pace from the limit.
constexpr uint16_t new_turn_step_ticks = 18;
uint16_t replay_step_ticks(uint16_t time_limit_ticks);
// Every turn takes 4 ticks off the limit, down to the option's floor.
uint16_t lowered_time_limit(uint16_t time_limit_ticks, uint16_t lowest_ticks);

// One game: the sequence asked and the entries of the current turn.
struct EchoetteGame {
    std::array<uint16_t, sequence_slots> sequence{};  // 0-based buttons
    uint16_t sequence_length = 0;
    std::array<uint16_t, sequence_slots> entries{};
    uint16_t entered_count = 0;
    uint16_t all_correct = 0;
    uint16_t time_limit = 0;  // ticks
    uint16_t in_progress = 0;

    // An empty sequence and a fresh limit.
    void start(uint16_t starting_limit_ticks);
    // The start of a turn, new or replayed: no entries, nothing wrong yet.
    void begin_turn();
    // Appends a 0-based button; once the sequence is full the spare slot takes it.
    void extend(uint16_t button);
    // The player pressed a 1-based button during the game.
    void record_entry(int button);
};

}  // namespace echoette
