// processes.h: this process's number, and whether another one is still running, for
// telling a temporary file left by a killed run from one that is still being written.
#pragma once

#include <cstdint>

namespace machine::platform {

uint64_t own_process_id();

// False only when the system says no process of that number exists; a process of
// another user counts as running.
bool process_running(uint64_t process_id);

}  // namespace machine::platform
