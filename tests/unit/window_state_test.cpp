// window_state_test.cpp: the window's remembered placement: written whole and read
// back with nothing left beside it, and a damaged or foreign file gives nothing rather than a strange window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "hosts/window/window_state.h"
#include "machine/temporary_names.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"

namespace {
namespace fs = std::filesystem;
using test_support::ScopedEnvironment;

// Three tests pin down where the placement file lives, that a written placement reads back equal,
// and which contents the reader refuses. The first works on environment variables and expected
// paths, and skips on Windows. The other two use a scratch directory each, so neither touches a
// player's real file.
TEST(WindowState, WhereItIs) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names these folders through its Known Folders, not XDG's variables "
                    "(player_folders_test_windows.cpp)";
#endif
    {
        ScopedEnvironment state("XDG_STATE_HOME", "/state");
        EXPECT_EQ(hosts::window_state_file(), fs::path("/state/tangloo/window.ini"));
    }
    // The block above ends first, so its value is gone before this case. With no XDG_STATE_HOME,
    // the path must be built from HOME plus .local/state.
    ScopedEnvironment state("XDG_STATE_HOME", nullptr);
    ScopedEnvironment home("HOME", "/home/player");
    EXPECT_EQ(hosts::window_state_file(), fs::path("/home/player/.local/state/tangloo/window.ini"));
}

TEST(WindowState, WrittenWholeAndReadBack) {
    const test_support::ScratchDirectory scratch("window-state");
    const fs::path file = scratch.path() / "deep" / "window.ini";
    // A run killed at its close left its temporary: the next close takes it away.
    const std::string stale = machine::temporary_names::make(2'147'483'000, "window", 1);
    // An ofstream does not create folders, so "deep" must exist before the stale file can be
    // planted in it.
    fs::create_directories(file.parent_path());
    std::ofstream(file.parent_path() / stale) << "x=1\n";
    // A negative x and a set last flag show that the sign and the flag survive the round trip.
    const hosts::WindowPlacement placement{-20, 40, 1024, 768, true};
    ASSERT_TRUE(hosts::write_window_state(file, placement));
    EXPECT_EQ(hosts::read_window_state(file), placement);
    // The listing must hold exactly the target: a surviving stale file, or a temporary of the
    // writer's own, would make it longer.
    std::vector<fs::path> left(fs::directory_iterator(file.parent_path()), fs::directory_iterator{});
    EXPECT_EQ(left, std::vector<fs::path>{file});
    // The largest window SDL opens is still one.
    const hosts::WindowPlacement largest{0, 0, hosts::largest_window_side, hosts::largest_window_side, false};
    ASSERT_TRUE(hosts::write_window_state(file, largest));
    EXPECT_EQ(hosts::read_window_state(file), largest);
}

TEST(WindowState, ADamagedFileGivesNothing) {
    const test_support::ScratchDirectory scratch("window-state-bad");
    const fs::path file = scratch.path() / "window.ini";
    EXPECT_FALSE(hosts::read_window_state(file));  // none yet
    // Most texts spoil one value of an otherwise complete file: a width of 0, one too big for 32
    // bits, a height of 65536, which would wrap to 0 in 16 bits. The first lacks its last two
    // keys.
    for (const char* text : {"x=1\ny=2\nwidth=640\n", "x=1\ny=2\nwidth=640\nheight=480\nfullscreen=maybe\n",
                             "x=1\ny=2\nwidth=0\nheight=480\nfullscreen=no\n",
                             "x=1\ny=2\nwidth=99999999999\nheight=480\nfullscreen=no\n",
                             "x=1\ny=2\nwidth=16385\nheight=480\nfullscreen=no\n",
                             "x=1\ny=2\nwidth=640\nheight=65536\nfullscreen=no\n",
                             "x=40000\ny=2\nwidth=640\nheight=480\nfullscreen=no\n",
                             "x=one\ny=2\nwidth=640\nheight=480\nfullscreen=no\n", "\x89PNG\r\n"}) {
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before the read below.
        std::ofstream(file, std::ios::trunc) << text;
        EXPECT_FALSE(hosts::read_window_state(file)) << text;
    }
}

}  // namespace
