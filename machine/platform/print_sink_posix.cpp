// print_sink_posix.cpp: printer sinks on POSIX systems: non-blocking descriptors,
// poll for a sink that is slow to take bytes, posix_spawn for print commands.
#include "machine/platform/print_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <optional>
#include <thread>

extern char** environ;

namespace machine::platform {
namespace {

#if defined(F_SETNOSIGPIPE)
// macOS tells the pipe itself not to raise SIGPIPE (start_command): nothing to hold.
class HoldBrokenPipe {
public:
    bool broken = false;
};
#else
// A print command that ends without reading all it was sent must not end the whole
// machine with SIGPIPE: while this lives the signal is held back on this thread, so
// the write just fails, and once a write has failed so (`broken`) the SIGPIPE it
// raised is taken back before the signal is let through again.
class HoldBrokenPipe {
public:
    HoldBrokenPipe() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
    }
    ~HoldBrokenPipe() {
        const timespec no_wait{0, 0};
        if (broken) while (sigtimedwait(&pipe_, nullptr, &no_wait) == SIGPIPE) {}
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    bool broken = false;
    HoldBrokenPipe(const HoldBrokenPipe&) = delete;
    HoldBrokenPipe& operator=(const HoldBrokenPipe&) = delete;

private:
    sigset_t pipe_{};
    sigset_t before_{};
};
#endif

// A pipe whose ends do not pass to other programs this process starts.
bool make_pipe(int ends[2]) {
#if defined(__APPLE__)
    if (::pipe(ends) != 0) return false;
    ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(ends[1], F_SETFD, FD_CLOEXEC);
    return true;
#else
    return ::pipe2(ends, O_CLOEXEC) == 0;
#endif
}

// Waits until `process` has ended or `deadline` has passed; true when it ended
// (and was collected).
bool wait_for_end(pid_t process, std::chrono::steady_clock::time_point deadline) {
    int status = 0;
#ifdef SYS_pidfd_open
    // A process descriptor becomes readable when the process ends: one sleep.
    const int handle = int(::syscall(SYS_pidfd_open, process, 0));
    if (handle >= 0) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ended{handle, POLLIN, 0};
        if (left.count() > 0) ::poll(&ended, 1, int(left.count()));
        ::close(handle);
        return ::waitpid(process, &status, WNOHANG) == process;
    }
#endif
    // Without process descriptors: look again every few milliseconds until the deadline.
    while (::waitpid(process, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class DescriptorSink : public PrintSink {
public:
    DescriptorSink(int descriptor, pid_t command) : descriptor_(descriptor), command_(command) {}
    ~DescriptorSink() override { finish(std::chrono::steady_clock::now()); }
    DescriptorSink(const DescriptorSink&) = delete;
    DescriptorSink& operator=(const DescriptorSink&) = delete;

    PutResult put(uint8_t byte, std::chrono::milliseconds patience) override {
        if (descriptor_ < 0) return PutResult::broken;
        // Only a pipe raises SIGPIPE; a file's byte costs one call.
        std::optional<HoldBrokenPipe> hold;
        if (command_ > 0) hold.emplace();
        for (bool waited = false;;) {
            const ssize_t written = ::write(descriptor_, &byte, 1);
            if (written == 1) return PutResult::taken;
            if (written < 0 && errno == EINTR) continue;
            if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (waited) return PutResult::busy;
                // The machine sleeps here until the sink takes bytes again or the
                // printer's patience is used up.
                pollfd ready{descriptor_, POLLOUT, 0};
                if (::poll(&ready, 1, int(patience.count())) <= 0) return PutResult::busy;
                waited = true;
                continue;
            }
            if (hold && errno == EPIPE) hold->broken = true;
            return PutResult::broken;
        }
    }

    void finish(std::chrono::steady_clock::time_point deadline) override {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = -1;
        // A command that does not end within the grace is left running: it may still
        // be printing what it was given. It is collected when the process ends.
        if (command_ > 0) wait_for_end(command_, deadline);
        command_ = -1;
    }

private:
    int descriptor_;
    pid_t command_;
};

}  // namespace

std::unique_ptr<PrintSink> PrintSink::open_file(const std::string& path) {
    // Non-blocking: a named pipe nobody reads from must not stop the machine either.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) return nullptr;
    return std::make_unique<DescriptorSink>(descriptor, -1);
}

std::unique_ptr<PrintSink> PrintSink::start_command(const std::string& command) {
    int ends[2];
    if (!make_pipe(ends)) return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    // The command line is the machine owner's own configuration, never the program's.
    const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t process = -1;
    const int spawned =
        posix_spawn(&process, "/bin/sh", &actions, nullptr, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    if (spawned != 0) {
        ::close(ends[1]);
        return nullptr;
    }
    ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
#if defined(F_SETNOSIGPIPE)
    ::fcntl(ends[1], F_SETNOSIGPIPE, 1);
#endif
    return std::make_unique<DescriptorSink>(ends[1], process);
}

}  // namespace machine::platform
