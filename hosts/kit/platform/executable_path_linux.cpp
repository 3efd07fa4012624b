// executable_path_linux.cpp: the running executable from /proc/self/exe.
#include <system_error>

#include "hosts/kit/platform/executable_path.h"

namespace hosts::platform {

std::filesystem::path running_executable() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : self;
}

}  // namespace hosts::platform
