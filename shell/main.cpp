// main.cpp: the program's entry: the command line, start-up, then the main menu
// for as long as the program runs.
#include "pc/session.h"
#include "shell/program_entry.h"
#include "shell/shell_state.h"
#include "ui/input.h"
#include "ui/quit_request.h"

namespace shell {

std::optional<graphics::VideoAdapter> adapter_from_argument(const char* argument) {
    using graphics::VideoAdapter;
    if (!argument || !argument[0]) return std::nullopt;
    switch (ui::fold_upper(uint8_t(argument[0]))) {
        case 'H': return VideoAdapter::hercules;
        case 'C': return VideoAdapter::cga;
        case 'E': return VideoAdapter::ega;
        case 'T': return VideoAdapter::tandy;
        case 'V': case 'M': return VideoAdapter::vga;  // MCGA draws as the VGA does
        default: return std::nullopt;
    }
}

int program_main(int argc, char** argv) {
    reset_program_state();
    start_up_board();
    if (argc > 1) state.adapter_choice = adapter_from_argument(argv[1]);
    select_video_adapter();
    try {
        start_up();
        run_main_menu();
    } catch (const pc::CloseRequested&) {
        // The player closed the window: end as a confirmed quit does.
        shut_down();
    } catch (const ui::QuitConfirmed&) {
        // "Quit?" asked after Ctrl+Break, answered Yes.
        shut_down();
    }
    return 0;
}

}  // namespace shell
