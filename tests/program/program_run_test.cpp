// program_run_test.cpp: the program runner itself: a script that never ends cannot
// hang the suite, and a run leaves nothing behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/support/program_run.h"

namespace {

using test_support::ProgramRun;

TEST(ProgramRun, AStuckRunIsKilledAtItsTimeLimitAndItsDirectoryGoesWithIt) {
    std::filesystem::path root;
    {
        ProgramRun run("never-ends");
        root = run.root();
        run.set_time_limit(std::chrono::seconds(1));
        // Twenty billion ticks at the main menu: about half an hour of work.
        std::string script = "idle\n";
        for (int i = 0; i < 10; ++i) script += "wait 2000000000\n";
        EXPECT_NE(run.run(script), 0);
        EXPECT_NE(run.errors().find("killed"), std::string::npos) << run.errors();
        EXPECT_TRUE(std::filesystem::exists(root / "c"));
    }
    EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
