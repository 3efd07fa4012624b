// program_run.cpp: the tangloo executable run for program tests, in a scratch directory.
#include "tests/support/program_run.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/child_process.h"

namespace test_support {
namespace fs = std::filesystem;

ProgramRun::ProgramRun(const std::string& name) : root_("run-" + name) { fs::create_directories(game_dir()); }

void ProgramRun::write_file(const fs::path& relative, const std::vector<uint8_t>& bytes) const {
    // A relative path lands in the game directory, while read_file and exists start at root(): a
    // file written as "a" is read back as "c/a".
    const fs::path path = relative.has_root_directory() ? relative : game_dir() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void ProgramRun::write_text(const fs::path& relative, const std::string& text) const {
    write_file(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> ProgramRun::read_file(const fs::path& relative) const {
    // A file that cannot be opened reads as empty, so callers that need one must check the size,
    // as read_cells does.
    std::ifstream in(relative.has_root_directory() ? relative : root() / relative, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool ProgramRun::exists(const fs::path& relative) const { return fs::exists(root() / relative); }

int ProgramRun::run(const std::string& script, const std::vector<std::string>& arguments) {
    const fs::path script_path = root() / "script.txt";
    {
        // The inner scope closes the stream, so the whole script is on disk before the program
        // starts.
        std::ofstream out(script_path, std::ios::binary | std::ios::trunc);
        out << script;
    }
    ChildRequest request;
    request.argv = {TANGLOO_EXECUTABLE, "--headless", "--script", script_path.string(), "--dir", game_dir().string()};
    request.argv.insert(request.argv.end(), arguments.begin(), arguments.end());
    request.working_directory = root();
    // run_child sends stdout here too, so errors() returns both streams, and only those of the
    // latest run.
    request.output_file = root() / "stderr.txt";
    request.file_size_limit = file_size_limit_;
    request.time_limit = time_limit_;
    const ChildOutcome outcome = run_child(request);

    std::ifstream in(request.output_file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    errors_ = text.str();
    if (outcome.timed_out) errors_ += "\n(killed: still running after " + std::to_string(time_limit_.count()) + " s)\n";
    return outcome.status;
}

std::string Cells::text(int column, int row_number, int length) const {
    std::string out;
    // Cells are addressed in one sequence, so a length past column 79 runs on into the next row:
    // text(78, 0, 4) ends with the first two characters of row 1. Past the last cell, at() throws.
    for (int i = 0; i < length; ++i) out += char(ch(column + i, row_number));
    return out;
}

Cells read_cells(const ProgramRun& run, const std::string& name) {
    Cells cells{run.read_file(name)};
    // 80 columns by 25 rows at 2 bytes a cell make 4000; a missing file reads as 0 bytes and
    // throws here too.
    if (cells.bytes.size() != 4000) throw std::runtime_error("cells file " + name + " missing or short");
    return cells;
}

std::vector<std::string> read_screen(const ProgramRun& run, const std::string& name) {
    const auto bytes = run.read_file(name);
    std::vector<std::string> lines;
    std::string line;
    for (uint8_t b : bytes) {
        // A line counts only once its newline is read: "a\nb" gives just "a", and a missing file
        // gives no lines.
        if (b == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += char(b);
        }
    }
    return lines;
}

}  // namespace test_support
