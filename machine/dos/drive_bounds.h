// drive_bounds.h: the drives' rule for host links: a path belongs to a drive when,
// its links followed, it lies inside the drive's canonical root directory. A link
// that leads out, or to nothing, is not followed.
#pragma once

#include <filesystem>

namespace machine {

// `target` is `root` or lies under it; both are canonical paths.
bool lies_inside(const std::filesystem::path& root, const std::filesystem::path& target);

// `path`, every link on the way followed, exists and lies inside the canonical `root`.
bool leads_inside(const std::filesystem::path& root, const std::filesystem::path& path);

}  // namespace machine
