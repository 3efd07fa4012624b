// quiet_stderr_posix.cpp: stderr pointed at /dev/null for the length of a step.
#include <fcntl.h>
#include <unistd.h>

#include "hosts/terminal/quiet_stderr.h"

namespace terminal {

void without_stderr(const std::function<void()>& step) {
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
    step();
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
}

}  // namespace terminal
