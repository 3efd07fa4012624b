// dos_unsaved_test.cpp: DOS keeps, for the host, the files that did not reach the
// disk and why, and forgets one once it is written after all.
#include <gtest/gtest.h>

#include "tests/unit/dos_fixture.h"

namespace {

using dos_test::DosTest;
namespace fs = std::filesystem;

std::vector<std::string> unsaved_names(const machine::Dos& dos) {
    std::vector<std::string> names;
    for (const machine::UnsavedFile& file : dos.unsaved_files()) names.push_back(file.dos_name + ": " + file.reason);
    return names;
}

TEST_F(DosTest, WritesThatFailAreKeptUntilTheFileIsWrittenAfterAll) {
    const std::array<uint8_t, 4> data{1, 2, 3, 4};
    // A file written and closed is saved; until it is closed it is not.
    fs::create_directories(c() / "SUB");
    write_file(c() / "SUB" / "KEEP.DAT");
    const auto handle = dos().create("C:\\SUB\\KEEP.DAT");
    ASSERT_TRUE(handle);
    EXPECT_EQ(dos().unsaved_files().size(), 1u) << "an open file is not saved yet";
    dos().write(*handle, data);
    dos().close(*handle);
    EXPECT_TRUE(dos().unsaved_files().empty());

    fs::create_directories(c() / "TAKEN");
    EXPECT_FALSE(dos().create("TAKEN"));
    EXPECT_FALSE(dos().create("C:\\NOWHERE\\X.DAT"));
    ASSERT_EQ(unsaved_names(dos()), (std::vector<std::string>{"C:\\TAKEN: a directory of that name is in the way",
                                                              "C:\\NOWHERE\\X.DAT: the path does not lead to a directory of drive C:"}));
    const auto host_path = dos().unsaved_files()[0].host_path;
    EXPECT_EQ(host_path, (fs::canonical(c()) / "TAKEN").string());

    // Written after all: no longer unsaved.
    fs::remove(c() / "TAKEN");
    const auto again = dos().create("TAKEN");
    ASSERT_TRUE(again);
    dos().write(*again, data);
    ASSERT_TRUE(dos().close(*again));
    EXPECT_EQ(unsaved_names(dos()).size(), 1u);

    // A replace onto a directory, and a drive whose directory has gone.
    fs::create_directories(c() / "SCORES");
    write_file(c() / "SCORES.NEW");
    EXPECT_FALSE(dos().replace("SCORES.NEW", "SCORES"));
    fs::remove_all(c());
    EXPECT_FALSE(dos().create("LATE.DAT"));
    const auto names = unsaved_names(dos());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[1], "C:\\SCORES: a directory of that name is in the way");
    EXPECT_EQ(names[2], "C:LATE.DAT: drive C: is not ready (its host directory is gone)");
}

// A save's new contents that fail count as the target's loss, whether the program
// then gives them up or not; only putting them in place saves the target.
TEST(UnsavedFiles, AReplacementIsTheTargetsUntilItIsInPlace) {
    machine::UnsavedFiles unsaved;
    using Kind = machine::UnsavedFiles::Kind;
    unsaved.opened(5, "C:\\T.JIG", "/g/T.JIG", Kind::replacement);
    unsaved.write_failed(5, "No space left on device");
    unsaved.closed(5, true, "");
    ASSERT_EQ(unsaved.list().size(), 1u);
    EXPECT_EQ(unsaved.list()[0].dos_name, "C:\\T.JIG");
    EXPECT_EQ(unsaved.list()[0].reason, "No space left on device");

    // Written whole, the failure stands until the new contents are in place.
    unsaved.opened(6, "C:\\T.JIG", "/g/T.JIG", Kind::replacement);
    unsaved.closed(6, true, "");
    EXPECT_EQ(unsaved.list().size(), 1u);
    unsaved.saved("C:\\T.JIG");
    EXPECT_TRUE(unsaved.list().empty());
}

}  // namespace
