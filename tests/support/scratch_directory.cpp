// scratch_directory.cpp: <temp>/tangloo-<process>-<n>-<name>, made empty, removed after.
#include "tests/support/scratch_directory.h"

#include <atomic>
#include <cstdlib>
#include <system_error>

#include "tests/support/child_process.h"

namespace test_support {
namespace fs = std::filesystem;

namespace {
// Counts up for each directory of this process, so two with the same name still differ; the
// process id keeps concurrent processes apart.
std::atomic<unsigned> directories_made{0};

// Unset, empty and exactly "0" all mean remove; any other value keeps the files.
bool keep_files() {
    const char* keep = std::getenv("TANGLOO_KEEP_TEST_FILES");
    return keep && *keep && std::string(keep) != "0";
}
}  // namespace

ScratchDirectory::ScratchDirectory(const std::string& name) {
    path_ = fs::temp_directory_path() / ("tangloo-" + std::to_string(current_process_id()) + "-" +
                                         std::to_string(directories_made++) + "-" + name);
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
    if (keep_files()) return;
    // With an error code the removal reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace test_support
