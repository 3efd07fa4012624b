// print_commands.h: print commands for the tests in the language the printer ports
// run them in: sh -c on POSIX systems, cmd /c on Windows.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

// Reads nothing, writes nowhere the test reads, and after a while (longer than it takes
// to fill the pipe to it, which one byte at a time is slow under wine) makes `ended`
// (when named).
inline std::string command_that_reads_nothing(const std::filesystem::path& ended = {}) {
#ifdef _WIN32
    std::string command = "ping -n 31 127.0.0.1 >NUL 2>&1";
    if (!ended.empty()) command += " & type nul > \"" + ended.string() + "\"";
#else
    std::string command = "exec >/dev/null 2>&1; sleep 5";
    if (!ended.empty()) command += "; touch '" + ended.string() + "'";
#endif
    return command;
}

// Copies everything it is given into `file` (Windows' more may end it with a line end).
inline std::string command_that_copies_to(const std::filesystem::path& file) {
#ifdef _WIN32
    return "more > \"" + file.string() + "\"";
#else
    return "cat > '" + file.string() + "'";
#endif
}

}  // namespace test_support
