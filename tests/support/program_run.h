// program_run.h: runs the real tangloo executable headless under a script, in a
// fresh game directory, and reads back what it wrote (screens, cells, files). The
// directory goes when the run object does; a run that outlives its time limit is
// killed.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"

namespace test_support {

class ProgramRun {
public:
    // A fresh directory for this run, holding the game directory `c/` (drive C:) and
    // the outputs of the script.
    explicit ProgramRun(const std::string& name);

    const std::filesystem::path& root() const { return root_.path(); }
    std::filesystem::path game_dir() const { return root() / "c"; }

    // Puts a file into the game directory (or anywhere below root with an absolute path).
    void write_file(const std::filesystem::path& relative, const std::vector<uint8_t>& bytes) const;
    void write_text(const std::filesystem::path& relative, const std::string& text) const;
    std::vector<uint8_t> read_file(const std::filesystem::path& relative_to_root) const;
    bool exists(const std::filesystem::path& relative_to_root) const;

    // Runs `tangloo --headless --script ... --dir c [arguments]` with the outputs'
    // working directory at root(); returns the exit status. stderr is kept. A run
    // still going after its time limit is killed, and errors() says so.
    int run(const std::string& script, const std::vector<std::string>& arguments = {});
    void set_time_limit(std::chrono::seconds limit) { time_limit_ = limit; }
    const std::string& errors() const { return errors_; }

    // Later runs may write files of at most `bytes` each, as on a disk that is full
    // beyond that: a longer write fails (the program keeps the signal from ending it).
    // Only where file_size_limits_supported() (tests/support/child_process.h).
    void limit_file_size(uint64_t bytes) { file_size_limit_ = bytes; }

private:
    ScratchDirectory root_;
    std::string errors_;
    std::optional<uint64_t> file_size_limit_;
    std::chrono::seconds time_limit_{60};  // the longest script runs for about a second
};

// A `cells FILE` dump: 4000 bytes of character, attribute.
struct Cells {
    std::vector<uint8_t> bytes;
    uint8_t ch(int column, int row) const { return bytes.at(size_t(row * 80 + column) * 2); }
    uint8_t attr(int column, int row) const { return bytes.at(size_t(row * 80 + column) * 2 + 1); }
    // Characters [column, column + length) of a row as raw bytes.
    std::string text(int column, int row, int length) const;
    std::string row(int row) const { return text(0, row, 80); }
};

Cells read_cells(const ProgramRun& run, const std::string& name);
// A `screen FILE` dump split into its 25 lines (UTF-8).
std::vector<std::string> read_screen(const ProgramRun& run, const std::string& name);

}  // namespace test_support
