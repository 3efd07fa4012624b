// shell_unsaved_scores_test.cpp: a quit whose high scores cannot be saved still ends
// as a quit does, and the player hears on standard error what was lost and why; a
// second copy on a game directory in use refuses to run.
#include <gtest/gtest.h>

#include <signal.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "hosts/kit/platform/directory_lock.h"
#include "tests/support/child_process.h"
#include "tests/support/program_run.h"

namespace {

using test_support::ProgramRun;
namespace fs = std::filesystem;

const std::string quit = "key q\nkey q\nidle\nkey y\nidle\n";

// Whether taking the write permission from a directory stops new files in it: not for
// root, and not on Windows, where a directory's read-only attribute is ignored.
bool read_only_directories_hold() {
#ifdef _WIN32
    return false;
#else
    return geteuid() != 0;
#endif
}

TEST(ShellUnsavedScores, TheQuitEndsAndThePlayerIsToldWhy) {
    struct Case {
        const char* name;
        void (*prepare)(ProgramRun&);
        const char* reason;
    } cases[] = {
        {"unsaved-dir", [](ProgramRun& run) { fs::create_directories(run.game_dir() / "HISCORES"); },
         "a directory of that name is in the way"},
        {"unsaved-full",
         [](ProgramRun& run) {
             // Room for the messages on standard error (without start-up notes), not for the scores.
             run.write_text("GAMEDOCS.DOC", "manual\r\n");
             fs::create_directories(run.game_dir() / "PICTURES");
             run.limit_file_size(400);
         },
         "File too large"},
        {"unsaved-readonly", [](ProgramRun& run) { fs::permissions(run.game_dir(), fs::perms::owner_read | fs::perms::owner_exec); },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        ProgramRun run(c.name);
        if (std::string(c.name) == "unsaved-readonly" && !read_only_directories_hold()) continue;
        if (std::string(c.name) == "unsaved-full" && !test_support::file_size_limits_supported()) continue;
        c.prepare(run);
        EXPECT_EQ(run.run(quit + "screen after.txt\n"), 0) << c.name;
        fs::permissions(run.game_dir(), fs::perms::owner_all);
        const std::string& errors = run.errors();
        EXPECT_NE(errors.find("tangloo: the high scores were not saved: " + run.game_dir().string()), std::string::npos)
            << c.name << ": " << errors;
        EXPECT_NE(errors.find(c.reason), std::string::npos) << c.name << ": " << errors;
        EXPECT_FALSE(run.exists("c/HISCORES.NEW")) << c.name;
    }
    ProgramRun saved("unsaved-none");
    ASSERT_EQ(saved.run(quit), 0);
    EXPECT_EQ(saved.errors().find("not saved"), std::string::npos) << saved.errors();
}

TEST(ShellUnsavedScores, ASecondCopyOnTheSameDirectorySaysSoAndDoesNotRun) {
    ProgramRun run("one-copy");
    run.write_file("HISCORES", std::vector<uint8_t>(660, 'k'));
    {
        const hosts::platform::DirectoryLock first(run.game_dir());
        ASSERT_EQ(first.state(), hosts::platform::DirectoryLock::State::held);
        EXPECT_EQ(run.run(quit), 3);
        EXPECT_NE(run.errors().find("another copy of Tangloo is running on the game directory " + run.game_dir().string()),
                  std::string::npos)
            << run.errors();
        EXPECT_EQ(run.read_file("c/HISCORES"), std::vector<uint8_t>(660, 'k')) << "the running copy's scores stay";
    }
#ifndef _WIN32  // a copy killed outright: fork and SIGKILL are POSIX's
    // A copy that dies without a word leaves the directory free.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const hosts::platform::DirectoryLock held(run.game_dir());
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(run.run(quit), 0) << run.errors();
    EXPECT_EQ(run.errors().find("another copy"), std::string::npos);
#endif
}

}  // namespace
