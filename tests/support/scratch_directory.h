// scratch_directory.h: a directory of a test's own below the system's temporary
// directory, named after the process so that simultaneous runs never share one, and
// removed with everything in it when the test is done (TANGLOO_KEEP_TEST_FILES=1
// keeps it, to look at after a failure).
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& name);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace test_support
