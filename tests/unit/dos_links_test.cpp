// dos_links_test.cpp: what DOS writes never goes through a link or a second name of
// a file, even with links swapped in while it works; temporary files for saves.
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <atomic>
#include <chrono>
#include <thread>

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

TEST_F(DosTest, TemporaryFilesHaveNamesNothingElseHas) {
    write_file(c() / "SUB" / "00000000", "taken");
    write_file(c() / "SUB" / "00000001", "taken");
    const auto first = dos().create_temporary("C:\\SUB\\");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->path, "C:\\SUB\\00000002");
    EXPECT_EQ(dos().write(first->handle, bytes_of("a")), 1);
    EXPECT_TRUE(dos().close(first->handle));
    const auto second = dos().create_temporary("");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->path, "00000003");
    dos().close(second->handle);
    EXPECT_TRUE(dos().replace(first->path, "C:\\SUB\\SAVED.DAT"));
    EXPECT_EQ(read_dos("SUB\\SAVED.DAT"), "a");
    EXPECT_FALSE(dos().create_temporary("C:\\MISSING\\").has_value());
    EXPECT_FALSE(dos().create_temporary("Q:").has_value());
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
        if (const auto temporary = dos().create_temporary("DIR\\")) {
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
