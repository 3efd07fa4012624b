// whole_file_save.h: saving a file so that a failed save never costs the old one:
// the new contents are written completely under a new name beside the target and
// then put in its place in one step.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace services {

enum class SaveOutcome : uint8_t { saved, not_created, not_written };

// Writes bytes to the new file; false when they did not all go in.
using WriteBytes = std::function<bool(std::span<const uint8_t>)>;

// `write_contents` writes the whole file through the function it is given and says
// whether it finished. Any failed write or a disk error reported through
// `critical_error_flag` (not_written), or a target that cannot be replaced (a
// directory, a read-only file, a link: not_created), leaves the old file as it was
// and no new file behind. The new file is DOS's temporary file beside the target.
SaveOutcome save_whole_file(std::string_view path, const std::function<bool(const WriteBytes&)>& write_contents);

}  // namespace services
