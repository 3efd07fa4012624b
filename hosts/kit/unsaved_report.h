// unsaved_report.h: the host's last words when files of the run were not saved.
#pragma once

#include <ostream>
#include <vector>

#include "machine/dos/unsaved_files.h"

namespace hosts {

// One line on `out` for each file that was not saved: what the player loses and why.
void report_unsaved(const std::vector<machine::UnsavedFile>& files, std::ostream& out);

}  // namespace hosts
