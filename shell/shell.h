// shell.h: what the program's spine offers the games.
#pragma once

namespace shell {

// Composes the title screen (main menu and side panels) into work_image.
void show_title_screen();
// "Quit?|Are you sure?": on Yes the program ends here; on No it returns and the
// caller calls release_ok_button.
void confirm_quit();

}  // namespace shell
