// saves_test.cpp: Save Puzzle and Huecrack's Save Current Game through the real
// program on a full disk and onto names that are links: the old file stays whole,
// nothing is left beside it and nothing outside the game directory changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/program/jigsaw_fixtures.h"
#include "tests/support/child_process.h"
#include "tests/support/host_links.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using namespace jigsaw_fixtures;
using test_support::ProgramRun;

// Runs scripted saves in the program, then compares file contents, directory listings and error
// text with what stood there before. Both tests take their script, target name and sizes from a
// SaveCase, so the puzzle and the Huecrack game go through the same checks. The old text serves as
// the earlier save; at 43 bytes it differs from both expected save sizes, so a size check tells an
// old file from a new one.
const std::string old_text = "the old file, which a failed save must keep";
const Bytes old_file(old_text.begin(), old_text.end());

// Collects names alone, so comparing two results shows a file added or removed, such as a leftover
// temporary, but not changed contents.
std::set<std::string> files_in(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

// Loads the fixture puzzle and saves it as TARGET.JIG.
std::string save_puzzle_script() {
    return "key J\nkey J\nidle\nkey l\nkey l\nidle\ntype FIX.JIG\nkey Enter\nidle\n"
           "key a\nkey a\nidle\ntype TARGET.JIG\nkey Enter\nidle\n";
}
// Starts a Huecrack game and saves it as TARGET.HC.
std::string save_huecrack_script() {
    return "key h\nkey h\nidle\nkey p\nkey p\nidle\nkey n\nidle\nkey q\nidle\n"
           "key s\nkey s\nidle\ntype TARGET.HC\nkey Enter\nidle\n";
}

struct SaveCase {
    const char* what;
    std::string script;
    const char* target;  // the file the script saves
    size_t saved_bytes;
    // Has to lie below saved_bytes or the save would succeed: 30000 of 65580 for the puzzle, 200
    // of 306 for Huecrack.
    uint64_t full_after;  // a disk with room for less than the whole file
};

class Saves : public ::testing::TestWithParam<SaveCase> {
protected:
    void put_fixture(ProgramRun& run) const {
        run.write_file("FIX.JIG", puzzle_file(picture_pixels(), 0, exchanged(solved_map(0), 0, 0, 1, 1)));
    }
};

TEST_P(Saves, AFullDiskKeepsTheOldFileAndLeavesNothingBeside) {
    if (!test_support::file_size_limits_supported())
        GTEST_SKIP() << "no file size limit to fill the disk with here (Windows has none per process)";
    const SaveCase& c = GetParam();
    {
        // The run without a limit shows that the script really reaches the save, so the failure
        // below can be put down to the limit.
        ProgramRun run(std::string("save-room-") + c.what);
        put_fixture(run);
        run.write_file("TARGET.JIG", old_file);
        run.write_file("TARGET.HC", old_file);
        ASSERT_EQ(run.run(c.script), 0) << run.errors();
        EXPECT_EQ(run.read_file(std::string("c/") + c.target).size(), c.saved_bytes) << "with room the save goes through";
    }
    ProgramRun run(std::string("save-full-") + c.what);
    put_fixture(run);
    run.write_file("TARGET.JIG", old_file);
    run.write_file("TARGET.HC", old_file);
    // No start-up notes: standard error has room for the report alone.
    run.write_text("GAMEDOCS.DOC", "manual\r\n");
    fs::create_directories(run.game_dir() / "PICTURES");
    // Taken after the test has added its own files and folder, so a later difference comes from
    // the program.
    const auto before = files_in(run.game_dir());
    run.limit_file_size(c.full_after);
    ASSERT_EQ(run.run(c.script), 0) << run.errors();
    EXPECT_EQ(run.read_file("c/TARGET.JIG"), old_file);
    EXPECT_EQ(run.read_file("c/TARGET.HC"), old_file);
    EXPECT_EQ(files_in(run.game_dir()), before);
    EXPECT_NE(run.errors().find(std::string("C:\\") + c.target + " was not saved: "), std::string::npos) << run.errors();
    // The system's message for a write past the file size limit (EFBIG).
    EXPECT_NE(run.errors().find("File too large"), std::string::npos) << run.errors();
}

TEST_P(Saves, ALinkOutOfTheDirectoryIsRefusedAndAHardLinkIsReplaced) {
    if (!test_support::symbolic_links_made) GTEST_SKIP() << test_support::no_symbolic_links;
    const SaveCase& c = GetParam();
    const std::string target = c.target;
    {
        ProgramRun run(std::string("save-symlink-") + c.what);
        put_fixture(run);
        run.write_file(run.root() / "outside", old_file);
        fs::create_symlink(run.root() / "outside", run.game_dir() / target);
        ASSERT_EQ(run.run(c.script), 0) << run.errors();
        EXPECT_EQ(run.read_file("outside"), old_file);
        // Replacing the link with a new file would also leave "outside" untouched; that the link
        // is still there tells a refusal from a replacement.
        EXPECT_TRUE(fs::is_symlink(run.game_dir() / target));
        EXPECT_NE(run.errors().find("C:\\" + target + " was not saved: "), std::string::npos) << run.errors();
    }
    ProgramRun run(std::string("save-hardlink-") + c.what);
    put_fixture(run);
    run.write_file(run.root() / "outside", old_file);
    // Both names now lead to one file. Writing in place would change "outside" as well, so the
    // save has to put a new file under the target name.
    fs::create_hard_link(run.root() / "outside", run.game_dir() / target);
    ASSERT_EQ(run.run(c.script), 0) << run.errors();
    EXPECT_EQ(run.read_file("outside"), old_file);
    EXPECT_EQ(run.read_file("c/" + target).size(), c.saved_bytes);
}

// gtest builds the test names from the returned text, so "what" must differ between cases and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(PuzzleAndHuecrack, Saves,
                         ::testing::Values(SaveCase{"puzzle", save_puzzle_script(), "TARGET.JIG", 65580, 30000},
                                           SaveCase{"huecrack", save_huecrack_script(), "TARGET.HC", 306, 200}),
                         [](const auto& test_info) { return std::string(test_info.param.what); });

}  // namespace
