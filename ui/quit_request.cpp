// quit_request.cpp: the Ctrl+Break routine and the "Quit?" it leads to, laid over
// whatever text screen or dialog is waiting for a key.
#include "ui/quit_request.h"

#include "pc/interrupts.h"
#include "ui/quit_question.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace ui {
namespace {

// Not chained: the program answers Ctrl+Break itself.
void note_break(pc::InterruptFrame&) { state.quit_requested = true; }

}  // namespace

void install_break_handler() {
    state.previous_break_vector = pc::get_vector(pc::vector::ctrl_break);
    state.break_vector_remembered = true;
    pc::set_vector(pc::vector::ctrl_break, pc::routine_address(note_break));
}

void remove_break_handler() {
    if (!state.break_vector_remembered) return;
    pc::set_vector(pc::vector::ctrl_break, state.previous_break_vector);
    state.break_vector_remembered = false;
    state.quit_requested = false;
}

bool answer_quit_request() {
    if (!state.quit_requested || state.quit_question_open || state.picture_screen) return false;
    state.quit_requested = false;
    // What the waiting screen keeps beside the visible cells: a dialog's saved
    // background, its pressed button's colour, the pointer copy and the game timers.
    const ScreenImage covered = state.popup_image;
    const uint8_t remembered_background = state.remembered_background;
    const MouseState mouse = state.mouse;
    const uint16_t tick_counter = state.tick_counter;
    const uint32_t asked_at = bios_tick_count();
    state.sound_held = true;
    const bool yes = quit_confirmed();
    state.sound_held = false;
    if (yes) throw QuitConfirmed{};
    state.ticks_in_questions += bios_ticks_since(asked_at);
    state.tick_counter = tick_counter;
    state.mouse = mouse;
    state.remembered_background = remembered_background;
    state.popup_image = covered;
    return true;
}

}  // namespace ui
