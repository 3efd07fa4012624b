// drive_bounds.cpp: whether a host path, its links followed, stays on its drive.
#include "machine/dos/drive_bounds.h"

#include <algorithm>
#include <system_error>

namespace machine {

bool lies_inside(const std::filesystem::path& root, const std::filesystem::path& target) {
    const auto root_end = std::mismatch(root.begin(), root.end(), target.begin(), target.end()).first;
    return root_end == root.end();
}

bool leads_inside(const std::filesystem::path& root, const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    return !error && lies_inside(root, target);
}

}  // namespace machine
