// directory_access.h: whether the host lets this process make files in a directory.
#pragma once

#include <filesystem>
#include <string>

namespace hosts::platform {

// True when files can be made in `directory`; otherwise `why_not` tells the reason.
bool can_write_directory(const std::filesystem::path& directory, std::string& why_not);

}  // namespace hosts::platform
