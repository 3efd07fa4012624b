// services_game_directory_test.cpp: the player's game directory: where it is, and how
// it is filled from the shipped copy without touching the player's own files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>

#include "hosts/kit/game_directory.h"
#include "hosts/kit/start_up_notes.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"

namespace {
namespace fs = std::filesystem;

// Creates the parent directories first, so a test can name a deep path in one call. Writing to the
// same path again replaces its whole text, which is how the fill test turns the shipped manual
// from v2 into v3. The stream is a temporary that closes at the end of the statement, so the text
// can be read back on the next line.
void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
// A path that cannot be opened gives an empty string, not an error, so a match with non-empty text
// also proves that the file is there.
std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using test_support::ScopedEnvironment;

TEST(GameDirectory, WhereThePlayersDirectoryIs) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names these folders through its Known Folders, not XDG's variables "
                    "(player_folders_test_windows.cpp)";
#endif
    {
        ScopedEnvironment data("XDG_DATA_HOME", "/data/home");
        ScopedEnvironment home("HOME", "/home/player");
        EXPECT_EQ(hosts::player_game_directory(), fs::path("/data/home/tangloo"));
    }
    {
        // A relative XDG_DATA_HOME is passed over as if it were not set, and the path is built
        // from HOME instead.
        ScopedEnvironment data("XDG_DATA_HOME", "relative/ignored");
        ScopedEnvironment home("HOME", "/home/player");
        EXPECT_EQ(hosts::player_game_directory(), fs::path("/home/player/.local/share/tangloo"));
    }
    {
        // With null for both variables there is no base to build on, so the result must hold no
        // path at all.
        ScopedEnvironment data("XDG_DATA_HOME", nullptr);
        ScopedEnvironment home("HOME", nullptr);
        EXPECT_FALSE(hosts::player_game_directory());
    }
}

TEST(GameDirectory, ShippedCopiesBesideABuildAndAnInstall) {
    const test_support::ScratchDirectory scratch("gamedir-shipped");
    const fs::path& root = scratch.path();
    write(root / "build" / "game" / "GAMEDOCS.DOC", "built");
    write(root / "prefix" / "bin" / hosts::installed_data_from_binary / "GAMEDOCS.DOC", "installed");
    fs::create_directories(root / "prefix" / "bin");
    // Paths compare element by element, not by the place they lead to, so the expected path is put
    // in normal form to match the form that is returned. The argument is the program's own path,
    // and that file need not exist: neither tangloo is written here.
    EXPECT_EQ(hosts::shipped_game_directories(root / "build" / "tangloo"),
              std::vector<fs::path>{(root / "build" / "game").lexically_normal()});
    EXPECT_EQ(hosts::shipped_game_directories(root / "prefix" / "bin" / "tangloo"),
              std::vector<fs::path>{(root / "prefix" / "bin" / hosts::installed_data_from_binary).lexically_normal()});
    // A program with no copy near it, and an empty program path, both give an empty list, not a
    // directory that is not there.
    EXPECT_TRUE(hosts::shipped_game_directories(root / "elsewhere" / "tangloo").empty());
    EXPECT_TRUE(hosts::shipped_game_directories({}).empty());
}

// Both fills work on one player directory, so the order of steps matters: the first starts from
// nothing, the second meets a file added, one edited and one removed since then.
TEST(GameDirectory, FillsWhatIsMissingAndNeverOverwrites) {
    const test_support::ScratchDirectory scratch("gamedir-fill");
    const fs::path& root = scratch.path();
    const fs::path shipped = root / "shipped";
    write(shipped / "GAMEDOCS.DOC", "manual v2");
    write(shipped / "PICTURES" / "ONE.GIF", "one");
    write(shipped / "PICTURES" / "TWO.GIF", "two");
    write(shipped / "PICTURES" / "MORE" / "THREE.PCX", "three");
    // The shipped copy holds a HISCORES on purpose: only then does its absence after the fill show
    // that the name is left out, not that there was nothing to copy.
    write(shipped / "HISCORES", "not copied");

    // Neither this directory nor its parent exists yet, so the fill has to create both.
    const fs::path player = root / "player" / "tangloo";
    ASSERT_TRUE(hosts::fill_game_directory(player, {shipped}));
    EXPECT_EQ(read(player / "GAMEDOCS.DOC"), "manual v2");
    EXPECT_EQ(read(player / "PICTURES" / "MORE" / "THREE.PCX"), "three");
    EXPECT_FALSE(fs::exists(player / "HISCORES")) << "the scores are the player's own";

    // The player's own files and changes stay as they are; only what is gone comes back.
    write(player / "HISCORES", "scores");
    write(player / "PICTURES" / "ONE.GIF", "edited");
    fs::remove(player / "PICTURES" / "TWO.GIF");
    // The player's manual is still v2 at this point. Reading v2 again after the second fill shows
    // that a newer shipped file does not replace one that is already there.
    write(shipped / "GAMEDOCS.DOC", "manual v3");
    // The second source does not exist. It must be passed over without turning the result into a
    // failure.
    ASSERT_TRUE(hosts::fill_game_directory(player, {shipped, root / "missing"}));
    EXPECT_EQ(read(player / "HISCORES"), "scores");
    EXPECT_EQ(read(player / "PICTURES" / "ONE.GIF"), "edited");
    EXPECT_EQ(read(player / "PICTURES" / "TWO.GIF"), "two");
    EXPECT_EQ(read(player / "GAMEDOCS.DOC"), "manual v2");

    // A file standing where the directory should be is reported, not overwritten.
    write(root / "blocked", "a file");
    EXPECT_FALSE(hosts::fill_game_directory(root / "blocked", {shipped}));
    EXPECT_EQ(read(root / "blocked"), "a file");
}

TEST(GameDirectory, ARunWithoutDirUsesThePlayersDirectory) {
#ifdef _WIN32
    GTEST_SKIP() << "on Windows the player's folders are the Known Folders, which a test cannot move aside "
                    "without moving the player's own";
#endif
    const test_support::ScratchDirectory scratch("gamedir-default");
    const fs::path& root = scratch.path();
    {
        ScopedEnvironment data("XDG_DATA_HOME", root.c_str());
        std::string reason;
        // The call creates the directory as well as naming it: nothing has made it before this
        // line. An empty reason is the sign that no fallback was needed.
        EXPECT_EQ(hosts::default_game_directory("tangloo", reason), (root / "tangloo").string());
        EXPECT_TRUE(fs::is_directory(root / "tangloo"));
        EXPECT_EQ(reason, "");
    }
    {
        ScopedEnvironment data("XDG_DATA_HOME", nullptr);
        ScopedEnvironment home("HOME", nullptr);
        std::string reason;
        EXPECT_EQ(hosts::default_game_directory("tangloo", reason), ".");
        EXPECT_NE(reason.find("HOME"), std::string::npos) << "the player is told why";
    }
    {
        // A file where the directory would go: the run falls back and says why.
        std::ofstream(root / "blocked") << "a file";
        // The base is a plain file, so no directory can be made beneath it. The reason must name
        // the full path that failed, not just the base.
        ScopedEnvironment data("XDG_DATA_HOME", (root / "blocked").c_str());
        std::string reason;
        EXPECT_EQ(hosts::default_game_directory("tangloo", reason), ".");
        EXPECT_NE(reason.find((root / "blocked" / "tangloo").string()), std::string::npos) << reason;
    }
}

TEST(GameDirectory, ADirectoryLackingTheManualOrPicturesSaysWhereTheyAre) {
    const test_support::ScratchDirectory scratch("gamedir-notes");
    const fs::path& root = scratch.path();
    const fs::path shipped = root / "shipped";
    write(shipped / "GAMEDOCS.DOC", "manual");
    write(shipped / "PICTURES" / "ONE.GIF", "one");
    const fs::path bare = root / "bare";
    fs::create_directories(bare);
    const auto notes = hosts::game_directory_notes(bare, {shipped});
    // The notes come in a fixed order, manual first and pictures second. Stopping here on a wrong
    // count keeps the indexing below within the vector.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_NE(notes[0].find((shipped / "GAMEDOCS.DOC").string()), std::string::npos) << notes[0];
    EXPECT_NE(notes[1].find((shipped / "PICTURES").string()), std::string::npos) << notes[1];

    // Without a shipped copy the manual is still missed, and the copy that lost its
    // files says so.
    const auto lost = hosts::game_directory_notes(bare, {});
    ASSERT_EQ(lost.size(), 2u);
    EXPECT_NE(lost[1].find("were not found"), std::string::npos) << lost[1];

    // DOS finds the files in any case, so no note for them.
    const fs::path own = root / "own";
    // Both names differ from the shipped ones only in case. On a case-sensitive file system an
    // exact lookup would miss them and give two notes.
    write(own / "gamedocs.doc", "manual");
    write(own / "Pictures" / "MINE.GIF", "mine");
    EXPECT_TRUE(hosts::game_directory_notes(own, {shipped}).empty());
}

}  // namespace
