// start_up.cpp: bringing the program up, in the order the services depend on.
#include "games/leapstone/leapstone_menu.h"
#include "graphics/video_adapter.h"
#include "services/high_scores.h"
#include "services/sound.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "ui/cursor.h"
#include "ui/input.h"
#include "ui/quit_request.h"
#include "ui/screen.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace shell {

void start_up_board() { leapstone::reset_board_at_start(); }

// The result is not needed here: the adapter layer keeps its choice for the run.
void select_video_adapter() { graphics::select_adapter(state.adapter_choice); }

void start_up() {
    services::load_high_scores();  // before the critical-error handler, as it always was
    state.start_cursor = ui::get_cursor_position();
    ui::save_screen(ui::state.startup_image);
    ui::install_critical_error_handler(ui::state.critical_error_flag);
    ui::install_tick_counter(ui::state.tick_counter);
    ui::install_break_handler();
    ui::mouse_reset();
    ui::mouse_show();
    ui::hide_text_cursor();
    ui::save_start_directory(state.start_directory);
    services::install_tune_player();
    present_title_screen();
}

}  // namespace shell
