// directory_access_posix.cpp: the directory write check on POSIX systems.
#include "hosts/kit/platform/directory_access.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hosts::platform {

bool can_write_directory(const std::filesystem::path& directory, std::string& why_not) {
    if (::access(directory.c_str(), W_OK | X_OK) == 0) return true;
    why_not = std::strerror(errno);
    return false;
}

}  // namespace hosts::platform
