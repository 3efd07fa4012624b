// helper_program_posix.cpp: starting a helper program with exec and posix_spawn.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hosts/kit/platform/helper_program.h"

// Starts a helper either in place of this process or as a child that is waited for. Both ways
// build their argument array with argv_of, which copies no arguments: the pointers lead into the
// caller's name and args, so both must outlive the exec or spawn call.
extern char** environ;

namespace hosts::platform {
namespace {

std::vector<char*> argv_of(const std::filesystem::path& program, const std::vector<std::string>& args,
                           std::string& name) {
    // Kept in the caller's string because argv[0] points into it after this function returns.
    name = program.string();
    std::vector<char*> argv{name.data()};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

std::string replace_process(const std::filesystem::path& program, const std::vector<std::string>& args) {
    std::string name;
    std::vector<char*> argv = argv_of(program, args, name);
    execv(name.c_str(), argv.data());
    // Reached only when execv failed, as success never returns.
    return std::strerror(errno);
}

int run_and_wait(const std::filesystem::path& program, const std::vector<std::string>& args, bool output_to_errors,
                 std::string& reason) {
    std::string name;
    std::vector<char*> argv = argv_of(program, args, name);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output_to_errors) posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t child = 0;
    // posix_spawn returns its error number, so errno is not read here.
    const int error = posix_spawn(&child, name.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        reason = std::strerror(error);
        return -1;
    }
    int status = 0;
    // A signal handled during the wait interrupts it with EINTR; the child is still running, so
    // wait again.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) {
            reason = std::strerror(errno);
            return -1;
        }
    // A child ended by a signal reports as shells do: signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace hosts::platform
