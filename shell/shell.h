// shell.h: the title screen and the quit question of the program's spine.
#pragma once

namespace shell {

// Composes the title screen (main menu and side panels) into work_image.
void show_title_screen();
// show_title_screen, then presents it: what follows a screen that covered the main menu.
void present_title_screen();
// "Quit?|Are you sure?": on Yes the program ends here; on No it returns and the
// caller calls release_ok_button.
void confirm_quit();

}  // namespace shell
