// child_process_windows.cpp: CreateProcessW with its output in a file, and
// WaitForSingleObject with the time limit, then TerminateProcess.
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // mingw-w64 may define it already
#define NOMINMAX
#endif
#include <windows.h>

#include <process.h>

#include <stdexcept>

#include "tests/support/child_process.h"

namespace test_support {
namespace {

// One argument quoted as CommandLineToArgvW reads it back: backslashes count only
// before a quote.
std::wstring argument_quoted(const std::wstring& argument) {
    // Backslashes are literal unless a quote follows them, so an argument with no blank and no
    // quote passes unchanged, as C:\a\b does. An empty argument must still be quoted, or it would
    // vanish from the command line.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Doubling keeps the backslashes before a quote literal, and one more escapes the quote
        // itself: one backslash and a quote come out as three backslashes and the quote.
        if (c == L'"') out.append(backslashes * 2 + 1, L'\\');
        else out.append(backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    // Trailing backslashes end up before the closing quote, so they are doubled to keep them from
    // escaping it.
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

// Closes its handle at the end of the scope, also when run_child throws; a copy would close it
// twice. CreateFileW reports failure as INVALID_HANDLE_VALUE, so that is skipped as well as null.
class Handle {
public:
    explicit Handle(HANDLE h = nullptr) : h_(h) {}
    ~Handle() {
        if (h_ && h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

}  // namespace

ChildOutcome run_child(const ChildRequest& request) {
    std::wstring command_line;
    for (const std::string& argument : request.argv) {
        if (!command_line.empty()) command_line += L' ';
        command_line += argument_quoted(std::filesystem::path(argument).wstring());
    }
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const Handle output(CreateFileW(request.output_file.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output.get();
    startup.hStdError = output.get();
    PROCESS_INFORMATION process{};
    const std::wstring directory = request.working_directory.wstring();
    // The command line goes in as a writable buffer because CreateProcessW may modify it. The TRUE
    // lets the child inherit the output handle, which was itself created inheritable.
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, directory.c_str(), &startup,
                        &process))
        throw std::runtime_error("CreateProcess failed");
    const Handle process_handle(process.hProcess);
    const Handle thread_handle(process.hThread);

    ChildOutcome outcome;
    const auto milliseconds = DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(request.time_limit).count());
    if (WaitForSingleObject(process.hProcess, milliseconds) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 1);
        // TerminateProcess returns before the process is gone; without this wait the exit code
        // read below could still be STILL_ACTIVE.
        WaitForSingleObject(process.hProcess, INFINITE);
        outcome.timed_out = true;
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    outcome.status = int(code);
    return outcome;
}

bool file_size_limits_supported() { return false; }

unsigned long current_process_id() { return static_cast<unsigned long>(_getpid()); }

}  // namespace test_support
