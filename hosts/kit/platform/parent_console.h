// parent_console.h: lets a program built without a console of its own (the Windows
// GUI build) still write to the console it was started from.
#pragma once

namespace hosts::platform {

// Call first in main. Standard output and error that already lead somewhere (a file, a
// pipe) are left alone; elsewhere this does nothing.
void reach_parent_console();

}  // namespace hosts::platform
