// helper_program.h: the programs that are installed beside tangloo (tangloo-import),
// started from it: in its place, or as a child whose end is waited for.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hosts::platform {

// Replaces this process with `program` given `args` (argv[1] on); returns only when
// that could not be done, with the reason.
std::string replace_process(const std::filesystem::path& program, const std::vector<std::string>& args);

// Runs `program` with `args` and waits for it; its exit status, or -1 when it could
// not be started (and then `reason` says why). It writes to this process's standard
// error; its standard output goes there too when `output_to_errors`.
int run_and_wait(const std::filesystem::path& program, const std::vector<std::string>& args, bool output_to_errors,
                 std::string& reason);

}  // namespace hosts::platform
