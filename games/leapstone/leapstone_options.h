// leapstone_options.h: the Leapstone option menu (menu 12) and colour menu (menu 13).
#pragma once

namespace leapstone {

// Runs the option menu; the caller shows its own menu again afterwards.
void run_option_menu();

}  // namespace leapstone
