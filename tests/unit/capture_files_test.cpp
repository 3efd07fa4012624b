// capture_files_test.cpp: where screenshots and recordings go and the names they get.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hosts/window/capture_files.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"

namespace {
namespace fs = std::filesystem;
using hosts::CaptureKind;
using test_support::ScopedEnvironment;

// Checks the directory chosen for each kind of capture, then the file name made inside it. The
// first test goes from weakest to strongest source: defaults below HOME, then user-dirs.dirs, then
// the environment variable. The second uses one fixed time so that names must collide.
TEST(CaptureFiles, ThePlayersPicturesAndMusicDirectories) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names these folders through its Known Folders, not XDG's variables "
                    "(player_folders_test_windows.cpp)";
#endif
    const test_support::ScratchDirectory scratch("capture-dirs");
    const fs::path home = scratch.path() / "home";
    ScopedEnvironment home_variable("HOME", home.c_str());
    // Cleared so that the settings of whoever runs the tests cannot decide the result.
    ScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
    ScopedEnvironment pictures("XDG_PICTURES_DIR", nullptr);
    ScopedEnvironment music("XDG_MUSIC_DIR", nullptr);
    EXPECT_EQ(hosts::capture_directory(CaptureKind::screenshot), home / "Pictures" / "Tangloo");
    EXPECT_EQ(hosts::capture_directory(CaptureKind::recording), home / "Music" / "Tangloo");
    // As the desktop's user-dirs.dirs names them.
    fs::create_directories(home / ".config");
    std::ofstream(home / ".config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_MUSIC_DIR=\"/srv/music\"\n";
    // $HOME in the file is expanded, while the absolute music path is used as it stands. The same
    // calls gave the defaults before, so the file must be noticed within a running process.
    EXPECT_EQ(hosts::capture_directory(CaptureKind::screenshot), home / "Bilder" / "Tangloo");
    EXPECT_EQ(hosts::capture_directory(CaptureKind::recording), fs::path("/srv/music/Tangloo"));
    ScopedEnvironment direct("XDG_PICTURES_DIR", "/pictures");
    EXPECT_EQ(hosts::capture_directory(CaptureKind::screenshot), fs::path("/pictures/Tangloo"));
}

TEST(CaptureFiles, ANewNameForEachCaptureInTheSameSecond) {
    const test_support::ScratchDirectory scratch("capture-names");
    const std::time_t when = 1'800'000'000;
    const fs::path first = hosts::new_capture_file(scratch.path(), CaptureKind::screenshot, when);
    EXPECT_EQ(first.extension(), ".png");
    EXPECT_EQ(first.filename().string().rfind("tangloo-20", 0), 0u) << first;
    // The file has to exist for its name to count as taken; only then does the second name get
    // "-2".
    std::ofstream(first) << "taken";
    const fs::path second = hosts::new_capture_file(scratch.path(), CaptureKind::screenshot, when);
    EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
    EXPECT_EQ(hosts::new_capture_file(scratch.path(), CaptureKind::recording, when).extension(), ".wav");
}

}  // namespace
