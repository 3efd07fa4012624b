// child_process.h: starting an executable, waiting for it with a time-out, and the
// few other process facts the tests need. One implementation per system.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct ChildRequest {
    std::vector<std::string> argv;          // executable first
    std::filesystem::path working_directory;
    std::filesystem::path output_file;      // stdout and stderr go here
    std::optional<uint64_t> file_size_limit;  // bytes a write may reach (POSIX only)
    std::chrono::seconds time_limit{60};
};

struct ChildOutcome {
    int status = -1;     // exit status; 128 + signal number for a POSIX signal
    bool timed_out = false;  // killed at the time limit
};

// Throws std::runtime_error when the child cannot be started at all.
ChildOutcome run_child(const ChildRequest& request);

// Whether run_child can hold a child to a file size limit on this system.
bool file_size_limits_supported();

unsigned long current_process_id();

}  // namespace test_support
