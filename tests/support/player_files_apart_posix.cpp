// player_files_apart_posix.cpp: every executable a test starts keeps its settings and its
// window's place in the build tree, never in the player's own directories, however
// the test binary was started. A test that wants others sets them after this.
#include <cstdlib>
#include <filesystem>

namespace {

const bool kept_apart = [] {
    const std::filesystem::path tests = std::filesystem::path(TANGLOO_EXECUTABLE).parent_path() / "tests";
    setenv("XDG_CONFIG_HOME", (tests / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (tests / "state").c_str(), 1);
    return true;
}();

}  // namespace
