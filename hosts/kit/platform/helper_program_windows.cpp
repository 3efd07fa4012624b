// helper_program_windows.cpp: starting a helper program with _spawnv.
#include <process.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "hosts/kit/platform/helper_program.h"

namespace hosts::platform {
namespace {

// Arguments with spaces are quoted: _spawnv joins them into one command line.
std::vector<std::string> quoted(const std::filesystem::path& program, const std::vector<std::string>& args) {
    std::vector<std::string> out{"\"" + program.string() + "\""};
    for (const std::string& arg : args) out.push_back(arg.find(' ') == std::string::npos ? arg : "\"" + arg + "\"");
    return out;
}

intptr_t spawn(int mode, const std::filesystem::path& program, const std::vector<std::string>& args) {
    const std::vector<std::string> words = quoted(program, args);
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    argv.push_back(nullptr);
    return _spawnv(mode, program.string().c_str(), argv.data());
}

}  // namespace

std::string replace_process(const std::filesystem::path& program, const std::vector<std::string>& args) {
    const intptr_t status = spawn(_P_WAIT, program, args);
    if (status == -1) return std::strerror(errno);
    std::exit(int(status));
}

int run_and_wait(const std::filesystem::path& program, const std::vector<std::string>& args, bool output_to_errors,
                 std::string& reason) {
    (void)output_to_errors;  // a window program's output goes nowhere on Windows anyway
    const intptr_t status = spawn(_P_WAIT, program, args);
    if (status == -1) reason = std::strerror(errno);
    return int(status);
}

}  // namespace hosts::platform
