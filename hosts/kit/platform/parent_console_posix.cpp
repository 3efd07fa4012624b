// parent_console_posix.cpp: a POSIX program always has the streams it was given.
#include "hosts/kit/platform/parent_console.h"

namespace hosts::platform {

void reach_parent_console() {}

}  // namespace hosts::platform
