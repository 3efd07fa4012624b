// file_size_limit_posix.cpp: SIGXFSZ ignored, so the write fails with EFBIG.
#include <csignal>

#include "hosts/kit/platform/file_size_limit.h"

namespace hosts::platform {

void let_writes_fail_at_the_file_size_limit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace hosts::platform
