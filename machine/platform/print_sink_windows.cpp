// print_sink_windows.cpp: printer sinks on Windows: a file opened for appending, or
// a print command started through cmd.exe with a pipe in no-wait mode as its input.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <filesystem>
#include <thread>

#include "machine/platform/print_sink.h"

namespace machine::platform {
namespace {

// A pipe in no-wait mode has no event for "room again": a busy sink is looked at
// again this often until the printer's patience is used up.
constexpr std::chrono::milliseconds busy_look_interval{5};

class HandleSink : public PrintSink {
public:
    HandleSink(HANDLE output, HANDLE command) : output_(output), command_(command) {}
    ~HandleSink() override { finish(std::chrono::steady_clock::now()); }
    HandleSink(const HandleSink&) = delete;
    HandleSink& operator=(const HandleSink&) = delete;

    PutResult put(uint8_t byte, std::chrono::milliseconds patience) override {
        if (output_ == INVALID_HANDLE_VALUE) return PutResult::broken;
        const auto give_up = std::chrono::steady_clock::now() + patience;
        for (;;) {
            DWORD written = 0;
            if (!WriteFile(output_, &byte, 1, &written, nullptr)) return PutResult::broken;  // the reader is gone
            if (written == 1) return PutResult::taken;
            // No room in a no-wait pipe: the command is slow to read.
            if (std::chrono::steady_clock::now() >= give_up) return PutResult::busy;
            std::this_thread::sleep_for(busy_look_interval);
        }
    }

    void finish(std::chrono::steady_clock::time_point deadline) override {
        if (output_ != INVALID_HANDLE_VALUE) CloseHandle(output_);
        output_ = INVALID_HANDLE_VALUE;
        if (command_ == nullptr) return;
        // A command that does not end within the grace is left running: it may still
        // be printing what it was given.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        WaitForSingleObject(command_, left.count() > 0 ? DWORD(left.count()) : 0);
        CloseHandle(command_);
        command_ = nullptr;
    }

private:
    HANDLE output_;
    HANDLE command_;  // null for a file
};

}  // namespace

std::unique_ptr<PrintSink> PrintSink::open_file(const std::string& path) {
    const HANDLE file = CreateFileW(std::filesystem::path(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<HandleSink>(file, nullptr);
}

std::unique_ptr<PrintSink> PrintSink::start_command(const std::string& command) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    // As much as a Linux pipe holds, so a slow command takes as much before the
    // printer times out (Windows' default is a few kilobytes).
    constexpr DWORD pipe_bytes = 64 * 1024;
    if (!CreatePipe(&read_end, &write_end, &inheritable, pipe_bytes)) return nullptr;
    // Only the command's end is inherited; ours writes without waiting.
    SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0);
    DWORD no_wait = PIPE_READMODE_BYTE | PIPE_NOWAIT;
    SetNamedPipeHandleState(write_end, &no_wait, nullptr, nullptr);

    // The command line is the machine owner's own configuration, never the program's.
    std::wstring line = L"cmd.exe /d /s /c \"" + std::filesystem::path(command).wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = read_end;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                                        &startup, &process);
    CloseHandle(read_end);
    if (!started) {
        CloseHandle(write_end);
        return nullptr;
    }
    CloseHandle(process.hThread);
    return std::make_unique<HandleSink>(write_end, process.hProcess);
}

}  // namespace machine::platform
