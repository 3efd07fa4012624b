// temporary_files_test.cpp: the program's temporary names are told apart from
// every other name, and only those whose writer is gone are taken away.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "machine/platform/processes.h"
#include "machine/temporary_files.h"
#include "machine/temporary_names.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
namespace names = machine::temporary_names;

// A process number no system hands out (above Linux's largest and Windows' usual).
constexpr uint64_t gone_process = 2'147'483'000;

TEST(TemporaryNames, OnlyTheProgramsOwnShapeHasAnOwner) {
    // Shows that owner undoes make: the process number that went into the name comes out again.
    EXPECT_EQ(names::owner(names::make(1234, "save", 7)), 1234u);
    EXPECT_EQ(names::owner(".tangloo-99-import-3.tmp"), 99u);
    // Most of these break the pattern in one place: a part missing or empty, a letter in the
    // number, a capital or a space in the word, something after .tmp, no leading dot. The last has
    // the right shape, but its twenty nines exceed the largest 64-bit number, about 1.8 times 10
    // to the 19th, and must be refused, not wrapped round.
    for (const char* other : {"00000001", "HISCORES.NEW", ".import-123.tmp", ".tangloo-.tmp", ".tangloo-12.tmp",
                              ".tangloo-12-.tmp", ".tangloo-x-save-1.tmp", ".tangloo-12-Save-1.tmp",
                              ".tangloo-12-save-1.tmp.gif", "tangloo-12-save-1.tmp", ".tangloo-12-save 1.tmp",
                              ".tangloo-99999999999999999999-save-1.tmp"})
        EXPECT_FALSE(names::owner(other).has_value()) << other;
}

TEST(TemporaryFiles, OnlyThoseOfEndedProcessesAreRemoved) {
    test_support::ScratchDirectory scratch("stale-temporaries");
    const fs::path dir = scratch.path();
    const uint64_t self = machine::platform::own_process_id();
    // Each name has one reason to stay: a running owner, or a shape that is not quite the
    // program's own.
    const std::set<std::string> kept = {names::make(self, "save", 1), "HISCORES", ".import-5.tmp",
                                        "tangloo-1-save-1.tmp", names::make(gone_process, "save", 1) + ".GIF"};
    for (const std::string& name : kept) std::ofstream(dir / name) << "x";
    std::ofstream(dir / names::make(gone_process, "save", 2)) << "x";
    std::ofstream(dir / names::make(gone_process, "import", 1)) << "x";
    fs::create_directory(dir / names::make(gone_process, "save", 3));  // never a directory

    // The result counts the files removed, here the two with an ended owner; the directory is not
    // among them.
    EXPECT_EQ(machine::remove_stale_temporaries(dir), 2u);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.insert(entry.path().filename().string());
    std::set<std::string> expected = kept;
    expected.insert(names::make(gone_process, "save", 3));
    EXPECT_EQ(left, expected);
    // Checks what the test rests on: this process counts as running and the made-up number does
    // not.
    EXPECT_TRUE(machine::platform::process_running(self));
    EXPECT_FALSE(machine::platform::process_running(gone_process));
}

}  // namespace
