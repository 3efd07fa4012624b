// processes_posix.cpp: getpid, and kill with signal 0 to ask after another process.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "machine/platform/processes.h"

namespace machine::platform {

uint64_t own_process_id() { return uint64_t(::getpid()); }

bool process_running(uint64_t process_id) {
    if (process_id == 0 || process_id > uint64_t(std::numeric_limits<pid_t>::max())) return false;
    return ::kill(pid_t(process_id), 0) == 0 || errno != ESRCH;
}

}  // namespace machine::platform
