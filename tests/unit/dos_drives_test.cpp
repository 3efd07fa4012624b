// dos_drives_test.cpp: drives that exist or not, floppy drives without a disk and
// the critical error, per-drive current directories and change directory.
#include <functional>

#include "tests/unit/dos_fixture.h"

namespace dos_test {
namespace {

TEST_F(DosTest, AnEmptyFloppyDriveRaisesTheCriticalErrorOncePerFailingCall) {
    const std::vector<std::pair<const char*, std::function<bool(machine::Dos&)>>> operations = {
        {"current_directory", [](machine::Dos& d) { return d.current_directory(1).has_value(); }},
        {"find_first", [](machine::Dos& d) { return d.find_first("A:\\*.*", 0x10); }},
        {"open_for_reading", [](machine::Dos& d) { return d.open_for_reading("A:FILE.TXT").has_value(); }},
        {"create", [](machine::Dos& d) { return d.create("A:\\FILE.TXT").has_value(); }},
        {"change_directory", [](machine::Dos& d) { return d.change_directory("A:\\"); }},
        {"exists", [](machine::Dos& d) { return d.exists("a:file.txt"); }},
        {"remove", [](machine::Dos& d) { return d.remove("A:FILE.TXT"); }},
    };
    for (const auto& [name, operation] : operations) {
        const int before = critical_errors_;
        EXPECT_FALSE(operation(dos())) << name;
        EXPECT_EQ(critical_errors_ - before, 1) << name;
    }
    // Selecting the empty drive takes effect; then relative paths hit it too.
    dos().select_drive(0);
    EXPECT_EQ(dos().current_drive(), 0);
    const int before = critical_errors_;
    EXPECT_FALSE(dos().current_directory(0).has_value());
    EXPECT_FALSE(dos().exists("FILE.TXT"));
    EXPECT_EQ(critical_errors_ - before, 2);
    // The fixed drive is untouched by all this.
    EXPECT_EQ(dos().current_directory(3), "");
}

TEST_F(DosTest, DrivesExistAsConfigured) {
    write_file(map_drive(0) / "DISK.TXT", "floppy");
    map_drive(4);
    config_.floppy_drives = 1;
    // A mapped floppy reads like any drive; B: does not exist with one floppy drive.
    EXPECT_EQ(read_dos("A:DISK.TXT"), "floppy");
    EXPECT_FALSE(dos().current_directory(2).has_value());
    EXPECT_FALSE(dos().exists("B:X"));
    for (uint8_t drive : {1, 3, 5, 25}) {
        dos().select_drive(drive);
        EXPECT_EQ(dos().current_drive(), 2) << int(drive);
    }
    EXPECT_FALSE(dos().change_directory("D:\\"));
    EXPECT_FALSE(dos().find_first("D:\\*.*", 0x10));
    EXPECT_EQ(critical_errors_, 0);  // a drive that does not exist is no disk error
    dos().select_drive(4);
    EXPECT_EQ(dos().current_drive(), 4);
}

TEST_F(DosTest, SecondFloppyWithoutDiskAndMissingMappedDirectory) {
    config_.floppy_drives = 2;
    map_drive(3);
    fs::remove(base_ / "d");  // mapped, but the directory is gone: not ready
    dos().select_drive(1);
    EXPECT_EQ(dos().current_drive(), 1);
    EXPECT_FALSE(dos().find_first("*.*", 0));
    EXPECT_FALSE(dos().current_directory(4).has_value());
    EXPECT_EQ(critical_errors_, 2);
}

TEST_F(DosTest, EachDriveKeepsItsOwnCurrentDirectory) {
    fs::create_directories(c() / "SUB" / "DEEP");
    fs::create_directories(c() / "Long Directory");
    write_file(c() / "SUB" / "DEEP" / "F.TXT", "deep");
    write_file(c() / "SUB" / "FILE");
    fs::create_directories(map_drive(3) / "OTHER");

    // A drive letter in the path changes that drive's directory, not the current drive.
    EXPECT_TRUE(dos().change_directory("D:\\OTHER"));
    EXPECT_EQ(dos().current_drive(), 2);
    EXPECT_EQ(dos().current_directory(4), "OTHER");
    EXPECT_EQ(dos().current_directory(0), "");

    EXPECT_TRUE(dos().change_directory("sub"));
    EXPECT_TRUE(dos().change_directory("deep"));
    EXPECT_EQ(dos().current_directory(0), "SUB\\DEEP");
    EXPECT_EQ(read_dos("F.TXT"), "deep");
    EXPECT_EQ(dos().host_path("F.TXT"), (fs::canonical(c()) / "SUB" / "DEEP" / "F.TXT").string());
    EXPECT_TRUE(dos().change_directory(".."));
    EXPECT_EQ(dos().current_directory(3), "SUB");

    // Refused changes change nothing.
    for (const char* path : {"NOPE", "FILE", "C:\\SUB\\FILE", "", "C:", "D:\\NOPE", "BAD*NAME", "TOOLONGNAME"}) {
        EXPECT_FALSE(dos().change_directory(path)) << path;
        EXPECT_EQ(dos().current_directory(0), "SUB") << path;
    }
    EXPECT_EQ(dos().current_directory(4), "OTHER");

    EXPECT_TRUE(dos().change_directory("C:\\LONGDI~1\\"));
    EXPECT_EQ(dos().current_directory(0), "LONGDI~1");
    EXPECT_TRUE(dos().change_directory("\\"));
    EXPECT_EQ(dos().current_directory(0), "");

    dos().select_drive(3);
    EXPECT_EQ(dos().current_directory(0), "OTHER");
}

TEST_F(DosTest, CurrentDirectoryNeverExceeds63Characters) {
    fs::path deep = c();
    std::string dos_path;
    for (int level = 0; level < 8; ++level) {
        deep /= "ABCDEFGH";
        dos_path += (level ? "\\" : "") + std::string("ABCDEFGH");
    }
    fs::create_directories(deep);
    const std::string seven_levels = dos_path.substr(0, 7 * 9 - 1);  // 62 characters
    EXPECT_TRUE(dos().change_directory("C:\\" + seven_levels));
    EXPECT_EQ(dos().current_directory(0), seven_levels);
    EXPECT_FALSE(dos().change_directory("ABCDEFGH"));  // 71 characters
    EXPECT_FALSE(dos().change_directory("\\" + dos_path));
    EXPECT_EQ(dos().current_directory(0), seven_levels);
}

}  // namespace
}  // namespace dos_test
