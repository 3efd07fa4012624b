// executable_path.h: where the running executable lives, as the system knows it
// (links resolved), so the shipped game files can be found beside it.
#pragma once

#include <filesystem>

namespace hosts::platform {

// Empty when the system cannot say.
std::filesystem::path running_executable();

}  // namespace hosts::platform
