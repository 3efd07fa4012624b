// shell_state.h: what the shell keeps for the whole run, and the spine's own steps.
#pragma once

#include <cstdint>
#include <optional>

#include "graphics/video_adapter.h"
#include "ui/cursor.h"
#include "ui/dos_helpers.h"

namespace shell {

struct ShellState {
    // The adapter the command line forces; none: detect it.
    std::optional<graphics::VideoAdapter> adapter_choice;
    // Where the DOS cursor stood and which directory was current when the program started.
    ui::CursorPosition start_cursor{};
    char start_directory[ui::start_directory_bytes] = {};
};

extern ShellState state;

// Every subsystem's state as it was when the program started: the shell's own, the
// text-mode interface's, the services', the adapter layer's and every game's.
void reset_program_state();

// The adapter the first argument's letter names, if it names one.
std::optional<graphics::VideoAdapter> adapter_from_argument(const char* argument);

// The very first actions, before the command line's adapter is acted on.
void start_up_board();
void select_video_adapter();
void start_up();
void run_main_menu();  // never returns
void show_program_information();
void toggle_sound();
// Everything that happens after "Yes" to "Quit?": ends the process.
[[noreturn]] void shut_down();

}  // namespace shell
