// dos_files_test.cpp: file handles (create, write, read, skip, length, close),
// names for new files, replace, and memory blocks.
#include <fcntl.h>

#include <numeric>

#include "machine/dos/file_handles.h"
#include "tests/unit/dos_fixture.h"

namespace dos_test {
namespace {

std::span<const uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST_F(DosTest, CreateWriteReadSkipLengthClose) {
    const auto out = dos().create("c:new.dat");
    ASSERT_TRUE(out.has_value());
    EXPECT_GE(*out, 5);
    EXPECT_EQ(dos().write(*out, bytes_of("Hello, DOS")), 10);
    EXPECT_EQ(dos().length(*out), 10u);
    EXPECT_EQ(dos().write(*out, bytes_of("!")), 1);  // the length left the position alone
    EXPECT_TRUE(dos().close(*out));
    EXPECT_FALSE(dos().close(*out));
    EXPECT_EQ(read_host(c() / "NEW.DAT"), "Hello, DOS!");  // new names go to the host in upper case

    const auto in = dos().open_for_reading("NEW.DAT");
    ASSERT_TRUE(in.has_value());
    EXPECT_EQ(dos().write(*in, bytes_of("no")), 0);  // opened for reading only
    std::array<uint8_t, 4> buffer{};
    EXPECT_TRUE(dos().skip(*in, 7));
    EXPECT_EQ(dos().length(*in), 11u);
    EXPECT_EQ(dos().read(*in, buffer), 4);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "DOS!");
    EXPECT_EQ(dos().read(*in, buffer), 0);  // at the end
    EXPECT_EQ(dos().read(*in, buffer), 0);
    EXPECT_TRUE(dos().close(*in));
    EXPECT_EQ(dos().read(*in, buffer), 0);  // closed
    EXPECT_EQ(dos().read(999, buffer), 0);
    EXPECT_FALSE(dos().length(3).has_value());

    // Create truncates, and reuses the host name an existing file already has.
    write_file(c() / "ReadMe.txt", "old contents");
    const auto again = dos().create("README.TXT");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(dos().write(*again, bytes_of("new")), 3);
    dos().close(*again);
    EXPECT_EQ(read_host(c() / "ReadMe.txt"), "new");
    EXPECT_FALSE(fs::exists(c() / "README.TXT") && !fs::equivalent(c() / "README.TXT", c() / "ReadMe.txt"));
}

TEST_F(DosTest, BadNamesAndDirectoriesAreRefused) {
    fs::create_directories(c() / "DIR");
    for (const char* name : {"", "TOOLONGNAME.TXT", "A.TOOL", "A+B.TXT", "A*.TXT", "A?.TXT", "A B", "DIR", "DIR\\",
                             "NOPE\\A.TXT", ".", "..", "C:\\", "Z:A.TXT", "A\x01.TXT", "CAF\xE9.TXT"}) {
        EXPECT_FALSE(dos().create(name).has_value()) << name;
        EXPECT_FALSE(dos().open_for_reading(name).has_value()) << name;
        EXPECT_FALSE(dos().exists(name)) << name;
    }
    EXPECT_FALSE(dos().remove("DIR"));
    EXPECT_TRUE(fs::is_directory(c() / "DIR"));
    EXPECT_EQ(critical_errors_, 0);
}

TEST_F(DosTest, AtMostTwentyFilesAreOpen) {
    write_file(c() / "F.TXT");
    std::vector<pc::dos::Handle> handles;
    for (int i = 0; i < 20; ++i) {
        const auto handle = dos().open_for_reading("F.TXT");
        ASSERT_TRUE(handle.has_value()) << i;
        handles.push_back(*handle);
    }
    EXPECT_EQ(handles.front(), 5);
    EXPECT_FALSE(dos().open_for_reading("F.TXT").has_value());
    EXPECT_TRUE(dos().close(handles[3]));
    EXPECT_EQ(dos().open_for_reading("F.TXT"), handles[3]);
}

TEST_F(DosTest, ReplaceRenamesInOneStepOrKeepsTheOldFile) {
    write_file(c() / "hiscores", "old");
    write_file(c() / "HISCORES.NEW", "new");
    EXPECT_TRUE(dos().replace("HISCORES.NEW", "HISCORES"));
    EXPECT_EQ(read_host(c() / "hiscores"), "new");
    EXPECT_FALSE(dos().exists("HISCORES.NEW"));

    // Failures leave both sides as they were.
    fs::create_directories(c() / "DIR");
    map_drive(3);
    write_file(c() / "NEXT.TMP", "next");
    write_file(c() / "RO.TXT", "kept");
    fs::permissions(c() / "RO.TXT", fs::perms::owner_read);
    EXPECT_FALSE(dos().remove("RO.TXT"));
    EXPECT_FALSE(dos().create("RO.TXT").has_value());
    for (const char* target : {"DIR", "RO.TXT", "D:\\HISCORES", "NOPE\\HISCORES", "BAD NAME"})
        EXPECT_FALSE(dos().replace("NEXT.TMP", target)) << target;
    EXPECT_FALSE(dos().replace("MISSING.TMP", "HISCORES"));
    EXPECT_FALSE(dos().replace("DIR", "HISCORES"));
    EXPECT_EQ(read_host(c() / "hiscores"), "new");
    EXPECT_EQ(read_host(c() / "NEXT.TMP"), "next");
    EXPECT_EQ(read_host(c() / "RO.TXT"), "kept");

    // A new target name is made in upper case.
    EXPECT_TRUE(dos().replace("next.tmp", "fresh.dat"));
    EXPECT_EQ(read_host(c() / "FRESH.DAT"), "next");
    EXPECT_TRUE(dos().remove("FRESH.DAT"));
    EXPECT_FALSE(dos().remove("FRESH.DAT"));
}

TEST_F(DosTest, MemoryBlocksAreFirstFitInConventionalMemory) {
    auto& d = dos();
    const auto a = d.allocate(0x100);
    const auto b = d.allocate(0x10);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, (pc::FarPtr{machine::first_free_segment, 0}));
    EXPECT_EQ(b->segment, machine::first_free_segment + 0x100);
    EXPECT_TRUE(d.free(*a));
    EXPECT_FALSE(d.free(*a));
    EXPECT_FALSE(d.free(*b + 1));
    EXPECT_FALSE(d.free({0x2000, 0}));
    EXPECT_EQ(d.allocate(0x80)->segment, machine::first_free_segment);         // into the hole
    EXPECT_EQ(d.allocate(0x90)->segment, machine::first_free_segment + 0x110);  // too big for the rest of it
    EXPECT_FALSE(d.allocate(0).has_value());

    // Bytes of a block are the machine's RAM; ranges outside a block are refused.
    auto bytes = d.block_bytes(*b, 0x100);
    ASSERT_EQ(bytes.size(), 0x100u);
    bytes[0x10] = 0x5A;
    EXPECT_EQ(memory_.read8(b->linear() + 0x10), 0x5A);
    EXPECT_EQ(d.block_bytes(*b + 0xF0, 0x10).size(), 0x10u);
    EXPECT_TRUE(d.block_bytes(*b, 0x101).empty());
    EXPECT_TRUE(d.block_bytes({0x8000, 0}, 1).empty());

    // Everything up to the end of conventional memory can be had, and no more.
    EXPECT_EQ(d.allocate(0x80)->segment, machine::first_free_segment + 0x80);  // the rest of the hole
    const uint16_t left = uint16_t(machine::end_of_conventional_segment - (machine::first_free_segment + 0x1A0));
    EXPECT_FALSE(d.allocate(uint16_t(left + 1)).has_value());
    EXPECT_TRUE(d.allocate(left).has_value());
    EXPECT_FALSE(d.allocate(1).has_value());
    EXPECT_TRUE(d.free(*b));
    EXPECT_EQ(d.allocate(0x10), b);
}

}  // namespace
}  // namespace dos_test

namespace dos_test {
namespace {

// A full disk shows in the count of the write that hit it (writes are unbuffered).
TEST(DosFileHandles, AFullDiskGivesAShortWrite) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no always-full device to write to";
#else
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
    machine::FileHandles files;
    const auto handle = files.add(machine::platform::HostFile(::open("/dev/full", O_WRONLY | O_CLOEXEC)), true);
    ASSERT_TRUE(handle.has_value());
    const std::array<uint8_t, 100> data{};
    EXPECT_EQ(files.write(*handle, data), 0);
    files.close(*handle);
#endif
}

}  // namespace
}  // namespace dos_test
