// dos_links_test.cpp: what DOS writes never goes through a link or a second name of
// a file, even with links swapped in while it works; temporary files for saves.
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <atomic>
#include <chrono>
#include <thread>

#include "machine/temporary_names.h"
#include "tests/unit/dos_fixture.h"
#include "tests/support/host_links.h"

namespace dos_test {
namespace {

std::span<const uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

bool write_dos(machine::Dos& dos, std::string_view path, std::string_view text) {
    const auto handle = dos.create(path);
    if (!handle) return false;
    const bool written = dos.write(*handle, bytes_of(text)) == text.size();
    return dos.close(*handle) && written;
}

TEST_F(DosTest, CreateMakesANewFileAndNeverWritesThroughASecondName) {
    if (!test_support::symbolic_links_made) GTEST_SKIP() << test_support::no_symbolic_links;
    write_file(base_ / "outside.txt", "outside");
    fs::create_hard_link(base_ / "outside.txt", c() / "HARD.TXT");
    EXPECT_EQ(read_dos("HARD.TXT"), "outside");
    EXPECT_TRUE(write_dos(dos(), "HARD.TXT", "new"));
    EXPECT_EQ(read_host(c() / "HARD.TXT"), "new");
    EXPECT_EQ(read_host(base_ / "outside.txt"), "outside");

    // A link that stays inside the drive reads like its file, but nothing writes,
    // replaces or creates through it.
    write_file(c() / "REAL.TXT", "real");
    fs::create_symlink(c() / "REAL.TXT", c() / "ALIAS.TXT");
    write_file(c() / "NEW.TMP", "new");
    EXPECT_EQ(read_dos("ALIAS.TXT"), "real");
    EXPECT_FALSE(dos().create("ALIAS.TXT").has_value());
    EXPECT_FALSE(dos().replace("NEW.TMP", "ALIAS.TXT"));
    EXPECT_FALSE(dos().replace("ALIAS.TXT", "OTHER.TXT"));
    EXPECT_EQ(read_host(c() / "REAL.TXT"), "real");
    EXPECT_TRUE(fs::is_symlink(c() / "ALIAS.TXT"));

#ifndef _WIN32  // Windows file systems have no named pipes
    // A pipe never opens (it would wait for a writer for ever).
    ASSERT_EQ(::mkfifo((c() / "PIPE").c_str(), 0600), 0);
    EXPECT_EQ(read_dos("PIPE"), "<absent>");
#endif
}

// A save's new contents live under a host name of the program's own, which no
// search shows, until they replace the target; a player's file that happens to have
// the temporary's 8.3 name is never touched.
TEST_F(DosTest, ReplacementsAreHiddenUntilTheyTakeTheTargetsPlace) {
    write_file(c() / "SUB" / "00000000", "player's");
    write_file(c() / "SUB" / "SAVED.DAT", "old");
    // What a killed run left: hidden, and gone once DOS reads the directory.
    const std::string stale = machine::temporary_names::make(2'147'483'000, "save", 3);
    write_file(c() / "SUB" / stale, "half");
    const auto first = dos().create_replacement("C:\\SUB\\SAVED.DAT");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->path, "C:\\SUB\\00000000");
    EXPECT_EQ(dos().write(first->handle, bytes_of("new")), 3);
    EXPECT_TRUE(dos().close(first->handle));
    const auto second = dos().create_replacement("HISCORES");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->path, "00000001");

    EXPECT_EQ(names("C:\\SUB\\*.*", 0xFF), (std::vector<std::string>{".", "..", "00000000", "SAVED.DAT"}));
    EXPECT_EQ(names("*.*", 0xFF), (std::vector<std::string>{"SUB"}));
    size_t hidden = 0;
    for (const auto& entry : fs::directory_iterator(c() / "SUB"))
        hidden += entry.path().filename().string().starts_with(".tangloo-");
    EXPECT_EQ(hidden, 1u) << "the stale one went, the one being written stays";

    EXPECT_TRUE(dos().replace(first->path, "C:\\SUB\\SAVED.DAT"));
    EXPECT_EQ(read_dos("SUB\\SAVED.DAT"), "new");
    EXPECT_EQ(read_host(c() / "SUB" / "00000000"), "player's");
    dos().close(second->handle);
    EXPECT_TRUE(dos().remove(second->path));
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(c())) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"00000000", "SAVED.DAT", "SUB"}));

    EXPECT_FALSE(dos().create_replacement("C:\\MISSING\\X.DAT").has_value());
    EXPECT_FALSE(dos().create_replacement("Q:X.DAT").has_value());
}

// A run that ends in the middle of a save names the file it did not save, and
// takes its unfinished temporary with it.
TEST_F(DosTest, ASaveCutShortNamesItsTargetAndLeavesNothing) {
    for (const bool closed : {false, true}) {
        {
            machine::Dos own(config_, memory_, [] {});
            const auto temporary = own.create_replacement("HISCORES");
            ASSERT_TRUE(temporary.has_value());
            own.write(temporary->handle, bytes_of("half"));
            if (closed) own.close(temporary->handle);
            const auto unsaved = own.unsaved_files();
            ASSERT_EQ(unsaved.size(), 1u) << closed;
            EXPECT_EQ(unsaved[0].dos_name, "C:\\HISCORES");
            EXPECT_EQ(unsaved[0].reason, closed ? "the program ended before its new contents took its place"
                                                : "the program ended before it closed the file");
            if (closed) {
                EXPECT_TRUE(own.replace(temporary->path, "HISCORES"));
                EXPECT_TRUE(own.unsaved_files().empty());
                fs::remove(c() / "HISCORES");
            }
        }
        EXPECT_TRUE(fs::is_empty(c())) << closed;
    }
}

// Another process swaps a link to the outside in for a file and for a directory, as
// fast as it can, while DOS writes, replaces and reads the same names.
TEST_F(DosTest, LinksSwappedInWhileSavingNeverLeadOutside) {
    const fs::path outside = base_ / "outside";
    write_file(outside / "VICTIM.JIG", "outside");
    fs::create_directories(c() / "DIR");
    write_file(c() / "VICTIM.JIG", "inside");

    std::atomic<bool> stop = false;
    std::thread swapper([&] {
        std::error_code error;
        for (bool linked = false; !stop; linked = !linked) {
            // Each swap is a rename, so the name always exists: a file or a link.
            if (linked) {
                write_file(c() / "file.tmp", "inside");
                fs::rename(c() / "file.tmp", c() / "VICTIM.JIG", error);
                fs::create_directories(c() / "dir.tmp", error);
                fs::remove_all(c() / "DIR", error);
                fs::rename(c() / "dir.tmp", c() / "DIR", error);
            } else {
                fs::create_symlink(outside / "VICTIM.JIG", c() / "link.tmp", error);
                fs::rename(c() / "link.tmp", c() / "VICTIM.JIG", error);
                fs::create_directory_symlink(outside, c() / "dlink.tmp", error);
                fs::remove_all(c() / "DIR", error);
                fs::rename(c() / "dlink.tmp", c() / "DIR", error);
            }
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int tries = 0;
    for (; tries < 3000 && std::chrono::steady_clock::now() < deadline; ++tries) {
        write_dos(dos(), "VICTIM.JIG", "saved");
        write_dos(dos(), "DIR\\VICTIM.JIG", "saved");
        if (const auto temporary = dos().create_replacement("DIR\\VICTIM.JIG")) {
            dos().write(temporary->handle, bytes_of("saved"));
            dos().close(temporary->handle);
            if (!dos().replace(temporary->path, "DIR\\VICTIM.JIG")) dos().remove(temporary->path);
        }
        EXPECT_NE(read_dos("VICTIM.JIG"), "outside");
        EXPECT_NE(read_dos("DIR\\VICTIM.JIG"), "outside");
    }
    stop = true;
    swapper.join();
    RecordProperty("tries", tries);
    EXPECT_GT(tries, 10);
    EXPECT_EQ(read_host(outside / "VICTIM.JIG"), "outside");
    size_t outside_entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(outside)) ++outside_entries;
    EXPECT_EQ(outside_entries, 1u) << "nothing was made outside the drive";
}

}  // namespace
}  // namespace dos_test
