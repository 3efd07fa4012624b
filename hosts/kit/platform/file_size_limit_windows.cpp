// file_size_limit_windows.cpp: Windows has no file size signal; a write past any
// quota already fails.
#include "hosts/kit/platform/file_size_limit.h"

namespace hosts::platform {

void let_writes_fail_at_the_file_size_limit() {}

}  // namespace hosts::platform
