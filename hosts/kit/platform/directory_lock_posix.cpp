// directory_lock_posix.cpp: the directory lock as flock(2) on the directory itself:
// no lock file to leave behind or to show up in DOS listings.
#include "hosts/kit/platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hosts::platform {

DirectoryLock::DirectoryLock(const std::filesystem::path& directory) {
    // Close-on-exec: a print command started by this run must not keep the lock.
    descriptor_ = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0) {
        error_ = std::strerror(errno);
        return;
    }
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::held;
        return;
    }
    const int error = errno;
    state_ = error == EWOULDBLOCK ? State::held_by_another : State::unavailable;
    error_ = std::strerror(error);
    ::close(descriptor_);
    descriptor_ = -1;
}

DirectoryLock::~DirectoryLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace hosts::platform
