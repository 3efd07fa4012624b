// ui_state.h: everything the text-mode interface keeps for the run, in one place so
// that it can be put back as it was at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/menu_texts.h"
#include "pc/far_ptr.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace ui {

// The writable menu-text block: the strings one after another, with their offsets,
// as the menu table starts them.
struct MenuTextBlock {
    std::vector<char> bytes;
    std::array<uint16_t, data::menu_string_count> offsets{};
    MenuTextBlock();
};

struct UiState {
    // The shared screen images.
    ScreenImage work_image;     // full screens are composed here, then presented
    ScreenImage popup_image;    // what a dialog covered
    ScreenImage startup_image;  // the DOS screen as it was at start-up

    // Incremented on every timer tick (about 18.2 a second) once installed; games
    // reset and read it to time play.
    uint16_t tick_counter = 0;
    // Set to 1 by the critical-error handler; cleared before a disk or printer operation.
    uint16_t critical_error_flag = 0;

    // The copy of the pointer state the menus and dialogs share (read_mouse_state).
    MouseState mouse;

    // The shared choice word: the highlighted item while a menu is shown (0 = none),
    // afterwards run_menu's answer (1..n, 0 for Ok with nothing highlighted, -1 for Esc).
    int16_t menu_choice = 0;
    // Layout of the menu drawn last.
    data::MenuId menu_current = data::MenuId::main;
    int16_t menu_item_count = 0;
    int16_t menu_bar_width = 0;
    int16_t menu_bar_column = 0;  // item text starts at menu_bar_column + 2
    int16_t menu_first_row = 0;   // row of item 1
    int16_t menu_ok_row = 0;      // top row of the Ok button
    std::array<uint8_t, 20> hotkeys{};  // of the menu drawn last, folded to upper case
    MenuTextBlock menu_texts;           // rewritten in place by the games

    // The next of the seven transition effects, and the dissolve's own bit source (a
    // 16-bit Galois LFSR), so that it never disturbs the games' random numbers.
    int effect_counter = 0;
    uint16_t dissolve_bits = 0xACE1;
    // The background of the button invert_button showed pressed last.
    uint8_t remembered_background = 0;

    // The interrupt routines' targets and the tick vector they chain to.
    uint16_t* counted = nullptr;
    uint16_t* error_flag = nullptr;
    pc::FarPtr previous_tick_vector{};
    bool tick_vector_remembered = false;

    // A disk error was reported while the file selector was open.
    bool selector_disk_error = false;

    // Ctrl+Break was pressed: "Quit?" is asked where the program next finds no key
    // waiting on a text screen. Presses while the question is open are answered by it.
    bool quit_requested = false;
    bool quit_question_open = false;
    // A picture screen (graphics mode) is up, where no text dialog can be laid over.
    bool picture_screen = false;
    // BIOS ticks spent answering such questions, which no game counts as played.
    uint32_t ticks_in_questions = 0;
    // Such a question is open: the tune player holds its tune and silences the speaker.
    bool sound_held = false;
    // The Ctrl+Break vector as it was before the program took it.
    pc::FarPtr previous_break_vector{};
    bool break_vector_remembered = false;
};

extern UiState state;

// Everything as it was when the program started.
void reset_state();

}  // namespace ui
