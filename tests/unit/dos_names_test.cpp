// dos_names_test.cpp: 8.3 names and aliases, case-insensitive reach, the drive root
// as a wall, search order and attributes, wildcards and the search record.
#include <algorithm>
#include <cctype>
#include <chrono>

#include "tests/unit/dos_fixture.h"
#include "tests/support/host_links.h"

namespace dos_test {
namespace {

// Search masks widen what a search returns: with 0 only files that are not hidden show, read-only
// ones included; this bit adds directories, and the one below adds entries whose host name starts
// with a dot.
constexpr uint8_t directories = pc::dos::attribute::directory;
constexpr uint8_t hidden = pc::dos::attribute::hidden;

TEST_F(DosTest, HostNamesAppearAsUpperCaseShortNamesOrStableAliases) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows' file systems fold case: readme.txt and README.TXT cannot both be there";
#endif
    // Numbers are handed out in byte order of the host names, skipping any alias a real file
    // already holds. "LONGPIC big.gif" sorts before "Long picture.gif" because 'O' is less than
    // 'o', but ~1 is a real name, so the two become ~2 and ~3.
    const std::vector<std::pair<std::string, std::string>> host_to_dos = {
        {".hidden", "HIDDEN~1"},
        {"LONGPIC big.gif", "LONGPI~2.GIF"},  // sorts before the real name below, yet skips its ~1
        {"LONGPI~1.GIF", "LONGPI~1.GIF"},     // a real 8.3 name keeps its name
        {"Long picture.gif", "LONGPI~3.GIF"},
        {"README.TXT", "README.TXT"},
        {"archive.tar.gz", "ARCHIV~1.GZ"},
        {"caf\xC3\xA9.pcx", "CAF_~1.PCX"},  // one '_' for the whole UTF-8 character
        {"readme.txt", "README~1.TXT"},     // differs only in case: sorted later, so an alias
        {"a+b=c.txt", "A_B_C~1.TXT"},
    };
    // Each file contains its own host name, so reading through a DOS name shows exactly which host
    // file the name reached.
    for (const auto& [host, dos_name] : host_to_dos) write_file(c() / host, host);

    // The search returns entries sorted by DOS name, not by host name, so the expected list is
    // sorted again after the mapping. The hidden mask is needed for HIDDEN~1 to appear.
    std::vector<std::string> expected;
    for (const auto& [host, dos_name] : host_to_dos) expected.push_back(dos_name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names("*.*", hidden), expected);

    for (const auto& [host, dos_name] : host_to_dos) {
        std::string lower = dos_name;
        for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(read_dos(dos_name), host) << dos_name;
        EXPECT_EQ(read_dos("c:\\" + lower), host) << lower;
    }
    // Matching ignores case; the long host names themselves are not DOS names.
    EXPECT_EQ(read_dos("longpi~3.gif"), "Long picture.gif");
    EXPECT_EQ(read_dos("Long picture.gif"), "<absent>");
    // Both spellings exist on the host. The lower-case request is matched as a DOS name, so it
    // finds README.TXT; the host's readme.txt is reached only as README~1.TXT.
    EXPECT_EQ(read_dos("readme.txt"), "README.TXT");
}

TEST_F(DosTest, NoPathLeavesTheDriveRoot) {
    if (!test_support::symbolic_links_made) GTEST_SKIP() << test_support::no_symbolic_links;
    write_file(base_ / "secret.txt", "secret");
    write_file(c() / "INSIDE" / "FILE.TXT", "inside");
    fs::create_directory_symlink(base_, c() / "OUT");
    fs::create_symlink(base_ / "secret.txt", c() / "LINK.TXT");
    fs::create_symlink(c() / "INSIDE" / "FILE.TXT", c() / "ALIAS.TXT");
    fs::create_directory_symlink(c() / "INSIDE", c() / "INLINK");

    // The ".." paths stop at the root, where there is no SECRET.TXT; the others pass through links
    // whose targets lie outside. Both must look like missing files rather than raise a different
    // error.
    for (const char* path : {"..\\SECRET.TXT", "..\\..\\..\\..\\etc\\passwd", "\\..\\SECRET.TXT", "C:..\\SECRET.TXT",
                             "/../secret.txt", "OUT\\SECRET.TXT", "OUT\\C\\INSIDE\\FILE.TXT", "LINK.TXT"}) {
        EXPECT_FALSE(dos().exists(path)) << path;
        EXPECT_EQ(read_dos(path), "<absent>") << path;
    }
    // Links that stay inside the drive are ordinary entries.
    EXPECT_EQ(read_dos("ALIAS.TXT"), "inside");
    EXPECT_EQ(read_dos("INLINK\\..\\INLINK\\FILE.TXT"), "inside");
    // OUT and LINK.TXT are left out of the listing altogether, so a program never sees a name it
    // cannot open.
    EXPECT_EQ(names("*.*", directories), (std::vector<std::string>{"ALIAS.TXT", "INLINK", "INSIDE"}));

    // ".." at the root stays there.
    EXPECT_TRUE(dos().change_directory("..\\..\\.."));
    EXPECT_EQ(dos().current_directory(0), "");
    EXPECT_EQ(read_dos("..\\INSIDE\\..\\..\\INSIDE\\FILE.TXT"), "inside");
    EXPECT_FALSE(dos().change_directory("OUT"));
    // X.TXT does not exist, yet a host path is still given, clamped to the root. The root is
    // canonical, so the expected path has to be made canonical too.
    EXPECT_EQ(dos().host_path("..\\..\\X.TXT"), (fs::canonical(c()) / "X.TXT").string());

    // Writing through a hidden link must not reach the file behind it.
    EXPECT_FALSE(dos().create("LINK.TXT").has_value());
    EXPECT_FALSE(dos().remove("LINK.TXT"));
    write_file(c() / "NEW.TMP", "new");
    EXPECT_FALSE(dos().replace("NEW.TMP", "LINK.TXT"));
    EXPECT_EQ(read_host(base_ / "secret.txt"), "secret");
    EXPECT_EQ(critical_errors_, 0);
}

TEST_F(DosTest, SearchOrderAttributesAndDotEntries) {
    write_file(c() / "B.TXT");
    write_file(c() / "a.txt");
    write_file(c() / "RO.TXT");
    // With no write permission left, the file gains the read-only bit: 0x20 | 0x01 = 0x21.
    fs::permissions(c() / "RO.TXT", fs::perms::owner_read | fs::perms::group_read);
    write_file(c() / ".config");
    fs::create_directories(c() / "SUB" / "INNER");
    fs::create_directories(c() / ".git");
    write_file(c() / "SUB" / "X.TXT");

    const std::vector<Found> root_all = {{"A.TXT", 0x20}, {"B.TXT", 0x20}, {"RO.TXT", 0x21}, {"SUB", 0x10}};
    EXPECT_EQ(search("*.*", directories), root_all);  // no "." or ".." in a root
    EXPECT_EQ(search("*.*", 0), (std::vector<Found>{{"A.TXT", 0x20}, {"B.TXT", 0x20}, {"RO.TXT", 0x21}}));
    // Hidden adds 0x02 to the usual bits: 0x22 for the file, 0x12 for the directory. GIT~1 needs
    // both mask bits to show.
    EXPECT_EQ(search("*.*", directories | hidden),
              (std::vector<Found>{{"A.TXT", 0x20}, {"B.TXT", 0x20}, {"CONFIG~1", 0x22}, {"GIT~1", 0x12},
                                  {"RO.TXT", 0x21}, {"SUB", 0x10}}));
    // The dot entries count as directories, so they vanish when the mask is 0, as the next search
    // shows.
    EXPECT_EQ(search("SUB\\*.*", directories),
              (std::vector<Found>{{".", 0x10}, {"..", 0x10}, {"INNER", 0x10}, {"X.TXT", 0x20}}));
    EXPECT_EQ(search("C:\\SUB\\*.*", 0), (std::vector<Found>{{"X.TXT", 0x20}}));
    ASSERT_TRUE(dos().change_directory("SUB"));
    EXPECT_EQ(names("*.*", directories), (std::vector<std::string>{".", "..", "INNER", "X.TXT"}));
    EXPECT_EQ(names("*.TXT", directories), (std::vector<std::string>{"X.TXT"}));
}

TEST_F(DosTest, WildcardsFollowDosRules) {
    for (const char* name : {"A.TXT", "AB.TXT", "ABC", "PIC.GIF", "PIC1.GIF", "X.G"}) write_file(c() / name);
    fs::create_directories(c() / "PICS");
    write_file(c() / "PICS" / "CAT.GIF");
    // Name and extension are matched separately, with short parts padded by blanks. So "*" asks
    // for an empty extension and finds only ABC, and "*.G?" takes X.G but not PIC.GIF, whose third
    // extension letter has nothing to match. Malformed patterns and missing directories give an
    // empty result.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"*.*", {"A.TXT", "AB.TXT", "ABC", "PIC.GIF", "PIC1.GIF", "X.G"}},
        {"*", {"ABC"}},
        {"*.GIF", {"PIC.GIF", "PIC1.GIF"}},
        {"pic?.gif", {"PIC.GIF", "PIC1.GIF"}},  // '?' also matches nothing at the end
        {"?.TXT", {"A.TXT"}},
        {"A*.TXT", {"A.TXT", "AB.TXT"}},
        {"A*Z.TXT", {"A.TXT", "AB.TXT"}},  // what follows '*' in the same part does not count
        {"*.G?", {"X.G"}},
        {"*.G*", {"PIC.GIF", "PIC1.GIF", "X.G"}},
        {"ABC.*", {"ABC"}},
        {"C:\\PICS\\*.GIF", {"CAT.GIF"}},
        {"PICS/C*.*", {"CAT.GIF"}},
        {"NOTHING.*", {}},
        {"A.B.C", {}},
        {"A|B.*", {}},
        {"NOPE\\*.*", {}},
        {"PICS\\", {}},
    };
    for (const auto& [pattern, expected] : cases) EXPECT_EQ(names(pattern, 0), expected) << pattern;
}

TEST_F(DosTest, SearchRecordCarriesTimeDateSizeAndName) {
    using namespace std::chrono;
    // 70000 does not fit in 16 bits (65536 + 4464), so the upper half of the size field is checked
    // as well.
    write_file(c() / "DATA.BIN", std::string(70000, 'd'));
    const sys_seconds when = sys_days{year{2024} / May / 17} + hours{13} + minutes{45} + seconds{31};
    fs::last_write_time(c() / "DATA.BIN", file_clock::from_sys(when));

    // The record takes 43 bytes: the name starts at 30 and needs up to 13, counting the dot and
    // the closing zero. The 0xEE filler keeps leftover zeros from passing as results.
    std::array<uint8_t, 43> record;
    record.fill(0xEE);
    uint8_t* const own_area = dos().transfer_area();
    ASSERT_NE(own_area, nullptr);
    dos().set_transfer_area(record.data());
    ASSERT_TRUE(dos().find_first("*.*", 0));
    EXPECT_EQ(record[21], 0x20);
    // Seconds are stored in units of two, so 31 becomes 15 and the word is 0x6DAF.
    EXPECT_EQ(record[22] | record[23] << 8, 13 << 11 | 45 << 5 | 15);
    // Years count from 1980, so 2024 is stored as 44 and the word is 0x58B1.
    EXPECT_EQ(record[24] | record[25] << 8, 44 << 9 | 5 << 5 | 17);
    EXPECT_EQ(uint32_t(record[26] | record[27] << 8 | record[28] << 16 | record[29] << 24), 70000u);
    EXPECT_STREQ(reinterpret_cast<const char*>(record.data() + 30), "DATA.BIN");
    EXPECT_FALSE(dos().find_next());
    EXPECT_FALSE(dos().find_next());  // and it keeps failing

    // A failed find_first leaves nothing for find_next.
    ASSERT_TRUE(dos().find_first("*.*", 0));
    EXPECT_FALSE(dos().find_first("*.XYZ", 0));
    EXPECT_FALSE(dos().find_next());

    // The record is a local array, so DOS must stop pointing at it before the test returns.
    dos().set_transfer_area(nullptr);  // back to DOS's own area
    EXPECT_EQ(dos().transfer_area(), own_area);
}

}  // namespace
}  // namespace dos_test
