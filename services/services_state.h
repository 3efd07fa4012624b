// services_state.h: everything the shared services keep for the run, in one place so
// that it can be put back as it was at start-up.
#pragma once

#include <cstdint>

#include "pc/far_ptr.h"
#include "services/high_score_table.h"

namespace services {

struct ServicesState {
    // 1 at start-up; the main menu's sound item toggles it. Tunes play only while it is 1.
    uint16_t sound_on = 1;
    // -1 until a port is chosen, then 0-2 (LPT1-LPT3) for the rest of the run.
    int16_t printer_port = -1;
    // The six games' tables: built in, then as HISCORES gave them and play changed them.
    HighScoreTable high_score_table = built_in_high_scores();
    // The shared random generator's 32 bits.
    uint32_t random_state = 1;

    // The tune in progress, shared with the tick routine: play_tune and stop_sound
    // write notes_left first so the routine leaves the speaker alone while they change
    // the rest.
    uint16_t notes_left = 0;
    uint8_t ticks_left = 0;
    uint16_t next_note_offset = 0;
    pc::FarPtr previous_tick_vector{};  // the tick routine chains to it
    // The tick routine silenced a sounding speaker for a "Quit?" asked from outside
    // the program (ui::UiState::sound_held), to sound again after No.
    bool gate_held = false;
};

extern ServicesState state;

// Everything as it was when the program started.
void reset_state();

}  // namespace services
