// child_process_posix.cpp: fork/execv, and a watchdog thread that kills a child
// still running at its time limit, while this thread waits in waitpid.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "tests/support/child_process.h"

namespace test_support {

ChildOutcome run_child(const ChildRequest& request) {
    std::vector<std::string> args = request.argv;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string directory = request.working_directory.string();
    const std::string output = request.output_file.string();

    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // Only async-signal-safe calls from here to execv.
        if (chdir(directory.c_str()) != 0) _exit(127);
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 2);
            dup2(fd, 1);
        }
        if (request.file_size_limit) {
            // As a shell's ulimit -f leaves it: a write past the limit raises
            // SIGXFSZ, which the program itself must keep from ending it.
            signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{rlim_t(*request.file_size_limit), rlim_t(*request.file_size_limit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }

    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool killed = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!ended.wait_for(lock, request.time_limit, [&] { return done; })) {
            kill(child, SIGKILL);  // not reaped yet, so the pid is still this child's
            killed = true;
        }
    });
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    ended.notify_one();
    watchdog.join();

    ChildOutcome outcome;
    outcome.timed_out = killed;
    if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    else outcome.status = 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return outcome;
}

bool file_size_limits_supported() { return true; }

unsigned long current_process_id() { return static_cast<unsigned long>(getpid()); }

}  // namespace test_support
