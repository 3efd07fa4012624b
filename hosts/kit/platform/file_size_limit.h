// file_size_limit.h: a write past the file size limit (ulimit -f) fails like a full
// disk instead of ending the process, so the save's own failure path runs, the old
// file stays and the player is told.
#pragma once

namespace hosts::platform {

void let_writes_fail_at_the_file_size_limit();

}  // namespace hosts::platform
