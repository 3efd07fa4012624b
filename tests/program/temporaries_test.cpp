// temporaries_test.cpp: a run takes away the temporaries that killed runs left in
// the game directory and its pictures, and leaves alone those a running process is
// still writing and every file of the player's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "machine/temporary_names.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::ProgramRun;
namespace names = machine::temporary_names;

constexpr uint64_t gone_process = 2'147'483'000;  // no system hands out this number

TEST(Temporaries, StaleOnesGoAtStartAndNothingElse) {
    ProgramRun run("stale-temporaries");
    const std::string stale_save = names::make(gone_process, "save", 7);
    const std::string stale_import = "PICTURES/" + names::make(gone_process, "import", 1);
    const std::string live = names::make(uint64_t(getpid()), "save", 1);
    const std::string players[] = {"0000001A", "HISCORES.NEW", ".import-12.tmp", "PICTURES/.tangloo-notes.tmp"};
    for (const std::string& name : {stale_save, stale_import, live}) run.write_text(name, "half");
    for (const std::string& name : players) run.write_text(name, "mine");

    ASSERT_EQ(run.run("key q\nkey q\nidle\nkey y\nidle\n"), 0) << run.errors();
    EXPECT_FALSE(run.exists("c/" + stale_save));
    EXPECT_FALSE(run.exists("c/" + stale_import));
    EXPECT_TRUE(run.exists("c/" + live)) << "its writer is still running";
    for (const std::string& name : players) EXPECT_TRUE(run.exists("c/" + name)) << name;
    size_t temporaries = 0;
    for (const auto& entry : fs::directory_iterator(run.game_dir()))
        temporaries += names::owner(entry.path().filename().string()).has_value();
    EXPECT_EQ(temporaries, 1u) << "the quit's own save left nothing behind";
}

}  // namespace
