// tune_player.cpp: the tunes, stepped one note per timer tick by a routine on
// interrupt 1Ch while the program goes on with its work.
#include "data/tunes.h"
#include "pc/interrupts.h"
#include "services/services_state.h"
#include "services/sound.h"
#include "services/speaker.h"
#include "ui/ui_state.h"

namespace services {

namespace {

uint16_t table_word(size_t offset) { return uint16_t(data::tune_table[offset] | (data::tune_table[offset + 1] << 8)); }

// While a "Quit?" asked from outside the program is open the tune stands still and
// the speaker is quiet; after No the note it held sounds again and the tune goes on.
bool held_for_question() {
    if (ui::state.sound_held) {
        if (!state.gate_held && speaker_sounding()) {
            state.gate_held = true;
            speaker_off();
        }
        return true;
    }
    if (state.gate_held) {
        state.gate_held = false;
        speaker_on();
    }
    return false;
}

void step_tune(pc::InterruptFrame& frame) {
    if (held_for_question()) {
        pc::call_far(state.previous_tick_vector, frame);
        return;
    }
    if (state.notes_left != 0) {
        if (state.ticks_left > 0) {
            state.ticks_left = uint8_t(state.ticks_left - 1);
        } else if (state.next_note_offset + data::tune_note_bytes <= data::tune_table_bytes) {
            const uint16_t divisor = table_word(state.next_note_offset);
            const uint8_t duration = data::tune_table[state.next_note_offset + 2];
            if (divisor != 0) speaker_tone(divisor);
            else speaker_off();
            state.ticks_left = uint8_t(duration - 1);
            state.notes_left = uint16_t(state.notes_left - 1);
            state.next_note_offset = uint16_t(state.next_note_offset + data::tune_note_bytes);
        } else {
            state.notes_left = 0;  // a count running past the table's end
        }
    }
    pc::call_far(state.previous_tick_vector, frame);
}

}  // namespace

void play_tune(Tune tune) {
    const auto index = size_t(tune);
    if (!state.sound_on || index >= data::tune_count) return;
    stop_sound();
    const uint16_t start = table_word(2 * index);
    state.next_note_offset = uint16_t(start + 2);
    state.ticks_left = 0;
    state.notes_left = table_word(start);
}

void stop_sound() {
    state.notes_left = 0;
    state.gate_held = false;
    speaker_off();
}

void start_tone(uint16_t divisor) {
    state.gate_held = false;
    speaker_tone(divisor);
}

void install_tune_player() {
    const pc::FarPtr player = pc::routine_address(step_tune);
    const pc::FarPtr current = pc::get_vector(pc::vector::user_timer_tick);
    if (current == player) return;  // chaining to itself would never end
    state.previous_tick_vector = current;
    pc::set_vector(pc::vector::user_timer_tick, player);
}

}  // namespace services
