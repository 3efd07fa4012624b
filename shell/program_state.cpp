// program_state.cpp: the shell's state, and putting every subsystem's state back as
// it was when the program started.
#include "games/echoette/echoette_state.h"
#include "games/huecrack/huecrack_state.h"
#include "games/jigsaw/jigsaw_state.h"
#include "games/leapstone/leapstone_state.h"
#include "games/nudgeboard/nudgeboard_state.h"
#include "games/scramblet/scramblet_state.h"
#include "graphics/graphics_state.h"
#include "services/services_state.h"
#include "shell/shell_state.h"
#include "ui/ui_state.h"

namespace shell {

ShellState state;

void reset_program_state() {
    state = ShellState{};
    ui::reset_state();
    services::reset_state();
    graphics::reset_state();
    jigsaw::reset_state();
    huecrack::reset_state();
    echoette::reset_state();
    scramblet::reset_state();
    nudgeboard::reset_state();
    leapstone::reset_state();
}

}  // namespace shell
