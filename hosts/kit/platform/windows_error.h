// windows_error.h: the system's own words for a Windows error code.
#pragma once

#include <string>

namespace hosts::platform {

std::string windows_error_text(unsigned long code);

}  // namespace hosts::platform
