// dos_listing_test.cpp: large directories keep their entries and order; a kept
// listing never hides what changed on the host or through DOS itself.
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstring>

#include "machine/dos/directory_listings.h"
#include "machine/platform/directory_watch.h"
#include "tests/unit/dos_fixture.h"
#include "tests/support/host_links.h"

namespace dos_test {
namespace {

constexpr uint8_t directories = pc::dos::attribute::directory;

// Dates a directory back an hour, as one nobody has touched for a while.
void settle(const fs::path& directory) {
    fs::last_write_time(directory, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST_F(DosTest, ALargeDirectoryListsEveryEntryInOrderWithItsAttributes) {
    if (!test_support::symbolic_links_made) GTEST_SKIP() << test_support::no_symbolic_links;
    std::vector<Found> expected;
    for (int i = 4999; i >= 0; --i) {  // created backwards: the host's order is not the answer
        char name[16];
        std::snprintf(name, sizeof name, "F%04d.TXT", i);
        write_file(c() / name, std::string(size_t(i % 7), 'x'));
        expected.push_back({name, 0x20});
    }
    for (int i = 0; i < 9; ++i) {
        write_file(c() / ("Long picture " + std::to_string(i) + ".gif"));
        expected.push_back({"LONGPI~" + std::to_string(i + 1) + ".GIF", 0x20});
    }
    fs::create_directories(c() / "SUB");
    expected.push_back({"SUB", 0x10});
    fs::permissions(c() / "F1234.TXT", fs::perms::owner_read);
    std::find(expected.begin(), expected.end(), Found{"F1234.TXT", 0x20})->attributes = 0x21;
#ifndef _WIN32  // Windows file systems have no named pipes
    ASSERT_EQ(::mkfifo((c() / "PIPE").c_str(), 0600), 0);
#endif
    fs::create_symlink(base_, c() / "OUT");
    fs::create_symlink(c() / "F0007.TXT", c() / "IN.TXT");
    expected.push_back({"IN.TXT", 0x20});
    std::sort(expected.begin(), expected.end(), [](const Found& a, const Found& b) { return a.name < b.name; });

    EXPECT_EQ(search("*.*", directories), expected);
    settle(c());
    EXPECT_EQ(search("*.*", directories), expected);  // now from the kept listing
    EXPECT_EQ(read_dos("LONGPI~3.GIF"), "x");
    EXPECT_EQ(read_dos("F0006.TXT"), "xxxxxx");
}

TEST_F(DosTest, AKeptListingFollowsChangesOnTheHostAndThroughDos) {
#ifdef _WIN32
    GTEST_SKIP() << "GCC's standard library cannot set a directory's time on Windows";
#endif
    write_file(c() / "OLD.TXT", "old");
    write_file(c() / "SUB" / "INNER.TXT", "inner");
    settle(c());
    settle(c() / "SUB");
    EXPECT_EQ(names("*.*", directories), (std::vector<std::string>{"OLD.TXT", "SUB"}));
    EXPECT_EQ(read_dos("SUB\\INNER.TXT"), "inner");

    // Another program adds, removes and renames entries.
    write_file(c() / "NEW.TXT", "new");
    fs::rename(c() / "SUB" / "INNER.TXT", c() / "SUB" / "MOVED.TXT");
    EXPECT_EQ(names("*.*", directories), (std::vector<std::string>{"NEW.TXT", "OLD.TXT", "SUB"}));
    EXPECT_EQ(read_dos("NEW.TXT"), "new");
    EXPECT_EQ(read_dos("SUB\\INNER.TXT"), "<absent>");
    EXPECT_EQ(read_dos("SUB\\MOVED.TXT"), "inner");
    settle(c());
    fs::remove(c() / "OLD.TXT");
    EXPECT_EQ(read_dos("OLD.TXT"), "<absent>");

    // A file opened through a kept listing is looked at again: it became read-only.
    settle(c());
    EXPECT_EQ(names("*.*", 0), (std::vector<std::string>{"NEW.TXT"}));
    fs::permissions(c() / "NEW.TXT", fs::perms::owner_read);
    EXPECT_FALSE(dos().create("NEW.TXT").has_value());
    fs::permissions(c() / "NEW.TXT", fs::perms::owner_read | fs::perms::owner_write);

    // What DOS writes itself shows at once, sizes included.
    settle(c());
    EXPECT_EQ(search("*.*", 0), (std::vector<Found>{{"NEW.TXT", 0x20}}));
    const auto handle = dos().create("NEW.TXT");
    ASSERT_TRUE(handle.has_value());
    const uint8_t bytes[5] = {'a', 'b', 'c', 'd', 'e'};
    dos().write(*handle, bytes);
    dos().close(*handle);
    ASSERT_TRUE(dos().find_first("NEW.TXT", 0));
    uint32_t size = 0;
    std::memcpy(&size, dos().transfer_area() + 26, 4);
    EXPECT_EQ(size, 5u);
}

// Every search record of `pattern`: the name, then the attribute, time, date and
// size bytes in hexadecimal.
std::vector<std::string> records(machine::Dos& dos, std::string_view pattern) {
    std::vector<std::string> found;
    for (bool more = dos.find_first(pattern, directories); more; more = dos.find_next()) {
        const uint8_t* record = dos.transfer_area();
        std::string text = reinterpret_cast<const char*>(record + pc::dos::search_name_offset);
        for (size_t at = pc::dos::search_attribute_offset; at < pc::dos::search_name_offset; ++at) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02X", record[at]);
            text += hex;
        }
        found.push_back(text);
    }
    return found;
}

// The first record where two searches differ, or nothing when they agree.
std::string first_difference(const std::vector<std::string>& kept, const std::vector<std::string>& fresh) {
    const auto [k, f] = std::mismatch(kept.begin(), kept.end(), fresh.begin(), fresh.end());
    if (k == kept.end() && f == fresh.end()) return {};
    return "kept: " + (k == kept.end() ? std::string("<end>") : *k) + ", fresh: " + (f == fresh.end() ? std::string("<end>") : *f);
}

// Another program changes entries between two searches, faster than the host's
// time stamps move: the second search is what a DOS that never listed before sees.
TEST_F(DosTest, FilesChangedBetweenTwoListingsShowInTheSecond) {
    // First: without a watch (as on Windows, whose directories have no size) the
    // filling below would never end.
    if (!machine::platform::DirectoryWatch().watch(c())) GTEST_SKIP() << "the host reports no changes of this directory";
    // Large enough to be watched where the host can.
    for (int i = 0; i < 8 || machine::platform::directory_stamp(c())->size_bytes < machine::DirectoryListings::watched_directory_bytes; ++i)
        write_file(c() / ("F" + std::to_string(i) + ".TXT"), "x");
    write_file(c() / "SUB" / "IN.TXT");
    const struct {
        const char* what;
        void (*change)(const fs::path& c);
    } changes[] = {
        {"longer", [](const fs::path& c) { std::ofstream(c / "F1.TXT", std::ios::app) << "more"; }},
        {"read-only", [](const fs::path& c) { fs::permissions(c / "F2.TXT", fs::perms::owner_read); }},
        {"older", [](const fs::path& c) { fs::last_write_time(c / "F3.TXT", fs::file_time_type::clock::now() - std::chrono::hours(50)); }},
        {"added", [](const fs::path& c) { std::ofstream(c / "New file.txt") << "new"; }},
        {"removed", [](const fs::path& c) { fs::remove(c / "F4.TXT"); }},
        {"renamed", [](const fs::path& c) { fs::rename(c / "F5.TXT", c / "G5.TXT"); }},
        {"inside a subdirectory", [](const fs::path& c) {
             fs::last_write_time(c / "SUB", fs::file_time_type::clock::now() - std::chrono::hours(30));
             std::ofstream(c / "SUB" / "MORE.TXT") << "x";
         }},
        {"a file became a directory", [](const fs::path& c) {
             fs::remove(c / "F6.TXT");
             fs::create_directory(c / "F6.TXT");
         }},
    };
    machine::platform::DirectoryWatch watch;
    if (!watch.watch(c())) GTEST_SKIP() << "the host reports no changes of this directory";
    settle(c());
    for (const auto& change : changes) {
        EXPECT_EQ(records(dos(), "*.*").size(), records(dos(), "*.*").size());  // listed, and kept
        change.change(c());
        machine::Dos fresh(config_, memory_, [] {});
        EXPECT_EQ(first_difference(records(dos(), "*.*"), records(fresh, "*.*")), "") << change.what;
        EXPECT_EQ(first_difference(records(dos(), "SUB\\*.*"), records(fresh, "SUB\\*.*")), "") << change.what;
    }
}

}  // namespace
}  // namespace dos_test
