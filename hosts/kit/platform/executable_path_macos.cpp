// executable_path_macos.cpp: the running executable from the loader, links resolved.
#include <mach-o/dyld.h>

#include <cstdint>
#include <string>
#include <system_error>

#include "hosts/kit/platform/executable_path.h"

namespace hosts::platform {

std::filesystem::path running_executable() {
    uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);  // asks for the size the path needs
    std::string buffer(size, '\0');
    if (size == 0 || _NSGetExecutablePath(buffer.data(), &size) != 0) return {};
    buffer.resize(buffer.find('\0') == std::string::npos ? buffer.size() : buffer.find('\0'));
    std::error_code ec;
    std::filesystem::path self = std::filesystem::canonical(buffer, ec);
    return ec ? std::filesystem::path{} : self;
}

}  // namespace hosts::platform
