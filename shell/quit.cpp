// quit.cpp: the quit question and the way out, which gives back the DOS screen,
// cursor and directory as they were.
#include "pc/dos.h"
#include "pc/session.h"
#include "services/high_scores.h"
#include "services/sound.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "ui/cursor.h"
#include "ui/input.h"
#include "ui/quit_question.h"
#include "ui/quit_request.h"
#include "ui/screen.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace shell {

void confirm_quit() {
    if (ui::quit_confirmed()) shut_down();
}

void shut_down() {
    pc::program_ending();
    ui::mouse_hide();
    ui::remove_tick_counter();
    ui::remove_break_handler();
    ui::set_cursor_shape(8, 8);
    ui::set_cursor_position(state.start_cursor);
    ui::restore_start_directory(state.start_directory);
    services::stop_sound();
    services::save_high_scores();
    ui::present_screen(ui::state.startup_image);
    pc::dos::exit(0);
}

}  // namespace shell
