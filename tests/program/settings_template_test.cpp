// settings_template_test.cpp: the player's settings file is written, with its
// explanations, by a run that starts a game, never by a command line that is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using test_support::ScopedEnvironment;

TEST(SettingsTemplate, OnlyARunThatStartsWritesIt) {
#ifdef _WIN32
    GTEST_SKIP() << "on Windows the settings file is in the Known Folders, which a test cannot move aside "
                    "without moving the player's own";
#endif
    const test_support::ScratchDirectory scratch("settings-template");
    fs::create_directories(scratch.path() / "game");
    const ScopedEnvironment config("XDG_CONFIG_HOME", (scratch.path() / "config").c_str());
    // No display: the run falls back to headless, shows the main menu and ends.
    const ScopedEnvironment display("DISPLAY", nullptr);
    const ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    const fs::path file = scratch.path() / "config" / "tangloo" / "settings.ini";
    const auto run = [&](std::vector<std::string> arguments) {
        test_support::ChildRequest request;
        request.argv = {TANGLOO_EXECUTABLE};
        request.argv.insert(request.argv.end(), arguments.begin(), arguments.end());
        request.working_directory = scratch.path();
        request.output_file = scratch.path() / "output.txt";
        return test_support::run_child(request).status;
    };
    const std::string game = (scratch.path() / "game").string();
    for (const std::vector<std::string>& refused : std::vector<std::vector<std::string>>{
             {"--dir", ""}, {"--dir", game, "--scale", "99"}, {"--dir", game, "--reference-clock"}}) {
        EXPECT_EQ(run(refused), 2) << refused.back();
        EXPECT_FALSE(fs::exists(file)) << refused.back();
    }
    EXPECT_EQ(run({"--dir", game}), 0);
    EXPECT_TRUE(fs::exists(file));
}

}  // namespace
