// program_run.cpp: fork/exec of the tangloo executable for program tests.
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test_support {
namespace fs = std::filesystem;

ProgramRun::ProgramRun(const std::string& name) {
    root_ = fs::temp_directory_path() / ("tangloo-test-" + std::to_string(getpid())) / name;
    fs::remove_all(root_);
    fs::create_directories(root_ / "c");
}

void ProgramRun::write_file(const fs::path& relative, const std::vector<uint8_t>& bytes) const {
    const fs::path path = relative.is_absolute() ? relative : game_dir() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void ProgramRun::write_text(const fs::path& relative, const std::string& text) const {
    write_file(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> ProgramRun::read_file(const fs::path& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool ProgramRun::exists(const fs::path& relative) const { return fs::exists(root_ / relative); }

int ProgramRun::run(const std::string& script, const std::vector<std::string>& arguments) {
    const fs::path script_path = root_ / "script.txt";
    {
        std::ofstream out(script_path, std::ios::binary | std::ios::trunc);
        out << script;
    }
    const fs::path errors_path = root_ / "stderr.txt";
    std::vector<std::string> args{TANGLOO_EXECUTABLE, "--headless", "--script", script_path.string(), "--dir",
                                  game_dir().string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        if (chdir(root_.c_str()) != 0) _exit(127);
        const int fd = open(errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 2);
            dup2(fd, 1);
        }
        if (file_size_limit_) {
            std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
            const rlimit limit{rlim_t(*file_size_limit_), rlim_t(*file_size_limit_)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(errors_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    errors_ = text.str();
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

std::string Cells::text(int column, int row_number, int length) const {
    std::string out;
    for (int i = 0; i < length; ++i) out += char(ch(column + i, row_number));
    return out;
}

Cells read_cells(const ProgramRun& run, const std::string& name) {
    Cells cells{run.read_file(name)};
    if (cells.bytes.size() != 4000) throw std::runtime_error("cells file " + name + " missing or short");
    return cells;
}

std::vector<std::string> read_screen(const ProgramRun& run, const std::string& name) {
    const auto bytes = run.read_file(name);
    std::vector<std::string> lines;
    std::string line;
    for (uint8_t b : bytes) {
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
