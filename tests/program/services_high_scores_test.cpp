// services_high_scores_test.cpp: HISCORES through the real program: read at start,
// shown from the game menus, written at quit, and a save that cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/program_run.h"

namespace {

using test_support::ProgramRun;
using test_support::read_cells;

// The file the built-in tables make: times of 61199 ticks for games 0, 3, 4, names blank.
std::vector<uint8_t> built_in_file() {
    // The layout is 30 scores of two bytes, low byte first, then 30 names of 20 bytes, so 60 + 600
    // = 660. Filling with spaces leaves the names blank, and the loop then overwrites the first 60
    // bytes.
    std::vector<uint8_t> bytes(660, ' ');
    for (int i = 0; i < 30; ++i) {
        // Five places to a game: entry 20 is the first place of game 4, entry 29 the fifth of game
        // 5.
        const int game = i / 5;
        const uint16_t score = (game == 0 || game == 3 || game == 4) ? 61199 : 0;
        bytes[size_t(2 * i)] = uint8_t(score);
        bytes[size_t(2 * i + 1)] = uint8_t(score >> 8);
    }
    return bytes;
}
// Overwrites one place of a file at least 660 bytes long. Entry 20 has its score at bytes 40 and
// 41 and its name from byte 460; a score of 1092 is stored as 0x44, 0x04. Names are padded with
// spaces, or cut, to 20 bytes without a terminator.
void put_entry(std::vector<uint8_t>& file, int entry, uint16_t score, const std::string& name) {
    file[size_t(2 * entry)] = uint8_t(score);
    file[size_t(2 * entry + 1)] = uint8_t(score >> 8);
    for (size_t c = 0; c < 20; ++c) file[60 + size_t(entry) * 20 + c] = uint8_t(c < name.size() ? name[c] : ' ');
}

// Lists subdirectories and dot files too, but does not descend. Comparing the whole set with
// HISCORES alone therefore also catches a temporary that a save left behind.
std::set<std::string> files_in(const std::filesystem::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

// From the main menu into a game's menu, its high-score table, and a dump of it.
std::string show_table(char game_key, const char* dump) {
    // The closing Enter and Esc lead back to the main menu, so several of these scripts can be
    // joined and followed by the quit script.
    const std::string k(1, game_key);
    return "key " + k + "\nkey " + k + "\nidle\nkey i\nkey i\nidle\ncells " + dump + "\nkey Enter\nidle\nkey Esc\nidle\n";
}
const std::string quit = "key q\nkey q\nidle\nkey y\nidle\n";

TEST(ServicesHighScores, FirstRunWritesTheBuiltInTables) {
    ProgramRun run("hs-first");
    ASSERT_EQ(run.run(show_table('n', "nudge.bin") + quit), 0) << run.errors();
    const auto table = read_cells(run, "nudge.bin");
    EXPECT_EQ(table.text(28, 7, 22), "Nudgeboard High Scores");
    EXPECT_EQ(table.text(26, 9, 2), "1.");
    // Places one to five are on screen rows 9 to 13.
    EXPECT_EQ(table.text(50, 9, 8), "00:55:52");
    EXPECT_EQ(table.text(50, 13, 8), "00:55:52");
    EXPECT_EQ(run.read_file("c/HISCORES"), built_in_file());
    EXPECT_EQ(files_in(run.game_dir()), std::set<std::string>{"HISCORES"});
}

TEST(ServicesHighScores, AFileWrittenByOneRunIsReadUnchangedByTheNext) {
    std::vector<uint8_t> file = built_in_file();
    put_entry(file, 20, 1092, "Nudge Ned");                 // 00:01:00
    // Equal scores in places one and two: the dump must show them in file order.
    put_entry(file, 10, 12, "Echo Ella");
    put_entry(file, 11, 12, "Tied Ted");
    put_entry(file, 25, 98, "Perfect Pat");
    // Places two to four of this game stay at 0, so a 1 in fifth place is out of order. Finding it
    // on row 13 and at the same place in the saved file shows that reading does not sort the
    // entries.
    put_entry(file, 29, 1, "Nineteen characters");
    ProgramRun run("hs-round");
    run.write_file("HISCORES", file);
    ASSERT_EQ(run.run(show_table('e', "echo.bin") + show_table('l', "leap.bin") + show_table('n', "nudge.bin") + quit), 0)
        << run.errors();
    const auto echo = read_cells(run, "echo.bin");
    EXPECT_EQ(echo.text(28, 9, 20), "Echo Ella           ");
    EXPECT_EQ(echo.text(50, 9, 3), "12 ");
    EXPECT_EQ(echo.text(28, 10, 8), "Tied Ted");
    EXPECT_EQ(echo.text(50, 11, 2), "0 ");
    const auto leap = read_cells(run, "leap.bin");
    EXPECT_EQ(leap.text(50, 9, 3), "98%");
    EXPECT_EQ(leap.text(28, 13, 20), "Nineteen characters ");
    EXPECT_EQ(leap.text(50, 13, 2), "1%");
    EXPECT_EQ(read_cells(run, "nudge.bin").text(50, 9, 8), "00:01:00");
    EXPECT_EQ(read_cells(run, "nudge.bin").text(50, 10, 8), "00:55:52");
    EXPECT_EQ(run.read_file("c/HISCORES"), file);

    // A second run reads it and writes it back byte for byte.
    ASSERT_EQ(run.run(quit), 0) << run.errors();
    EXPECT_EQ(run.read_file("c/HISCORES"), file);
}

TEST(ServicesHighScores, FilesOfOtherLengthsAndOddBytesAreReadAsStored) {
    std::vector<uint8_t> good = built_in_file();
    put_entry(good, 20, 1092, "Nudge Ned");
    put_entry(good, 21, 2184, "Second");
    std::vector<uint8_t> odd(660);
    // As 91 is odd, the pattern passes through all 256 byte values before it repeats: 3, 94, 185,
    // 20 and so on. Names thus hold control bytes and bytes above 127, and scores are in no order.
    for (size_t i = 0; i < odd.size(); ++i) odd[i] = uint8_t(i * 91 + 3);
    odd[40] = 0xFF, odd[41] = 0xFF;  // Nudgeboard's best: 65535 ticks
    // The zero ends the name on screen only. The saved file must still hold the bytes after it,
    // since this case expects its input back unchanged.
    odd[60 + 20 * 20 + 3] = 0;       // its name ends after three characters

    std::vector<uint8_t> with_newline = good;
    with_newline.push_back('\n');
    // 465 bytes: every score is whole, but the names stop after "Nudge".
    std::vector<uint8_t> cut(good.begin(), good.begin() + 60 + 20 * 20 + 5);  // inside Ned's name
    // What the file lacks comes from the built-in tables. Entry 21 keeps its score of 2184, which
    // is within the first 60 bytes, but loses the name "Second".
    std::vector<uint8_t> cut_saved = built_in_file();
    std::copy(cut.begin(), cut.end(), cut_saved.begin());
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        // The file expected after quitting: a surplus byte is dropped and a short file is filled
        // up to 660 bytes.
        std::vector<uint8_t> saved;
        const char* best;  // Nudgeboard's first place as shown
    };
    const Case cases[] = {
        {"hs-newline", with_newline, good, "00:01:00"},
        {"hs-cut", cut, cut_saved, "00:01:00"},
        {"hs-empty", {}, built_in_file(), "00:55:52"},
        {"hs-odd", odd, odd, "00:59:50"},
    };
    for (const Case& c : cases) {
        ProgramRun run(c.name);
        run.write_file("HISCORES", c.file);
        ASSERT_EQ(run.run(show_table('n', "nudge.bin") + quit), 0) << c.name << run.errors();
        const auto table = read_cells(run, "nudge.bin");
        EXPECT_EQ(table.text(50, 9, 8), c.best) << c.name;
        EXPECT_EQ(run.read_file("c/HISCORES"), c.saved) << c.name;
        // The first three name bytes, from offset 460, are 135, 226 and 61. None is zero, so all
        // three must appear, with a blank where the zero byte is.
        if (c.file == odd) {
            EXPECT_EQ(table.text(28, 9, 4), std::string(reinterpret_cast<const char*>(&odd[460]), 3) + " ");
        }
    }
    ProgramRun run("hs-cut-name");
    run.write_file("HISCORES", cut);
    ASSERT_EQ(run.run(show_table('n', "nudge.bin") + quit), 0) << run.errors();
    EXPECT_EQ(read_cells(run, "nudge.bin").text(28, 9, 20), "Nudge               ") << "the rest of the name stays blank";
}

TEST(ServicesHighScores, ASaveThatCannotBeWrittenKeepsTheOldFile) {
    // The old file is one byte longer than the program writes, so a save that went
    // through would change it.
    std::vector<uint8_t> file = built_in_file();
    put_entry(file, 5, 21, "Old \x01 Hue");
    file.push_back(0x1A);
    {
        ProgramRun run("hs-read-only");
        run.write_file("HISCORES", file);
        // This replaces all the file's permissions, but the directory still accepts new files. On
        // POSIX systems renaming a new file over HISCORES needs only the directory's permission,
        // so the old file staying is not a matter of course.
        std::filesystem::permissions(run.game_dir() / "HISCORES", std::filesystem::perms::owner_read);
        // A failed save does not change the exit status, which stays 0 in each of the blocked
        // cases.
        ASSERT_EQ(run.run(show_table('h', "hue.bin") + quit), 0) << run.errors();
        EXPECT_EQ(read_cells(run, "hue.bin").text(28, 9, 10), "Old \x01 Hue ");
        EXPECT_EQ(run.read_file("c/HISCORES"), file);
        EXPECT_EQ(files_in(run.game_dir()), std::set<std::string>{"HISCORES"}) << "nothing left behind";
    }
    {
        ProgramRun run("hs-directory");
        // A directory holds the name, so no ordinary file can be put there; it must still be a
        // directory afterwards.
        std::filesystem::create_directories(run.game_dir() / "HISCORES");
        ASSERT_EQ(run.run(quit), 0) << run.errors();
        EXPECT_EQ(files_in(run.game_dir()), std::set<std::string>{"HISCORES"});
        EXPECT_TRUE(std::filesystem::is_directory(run.game_dir() / "HISCORES"));
    }
    if (test_support::file_size_limits_supported()) {
        // A disk that is full before the new file's first byte.
        ProgramRun run("hs-full");
        run.write_file("HISCORES", file);
        // Set after the old file is in place, which needs 661 bytes itself.
        run.limit_file_size(0);
        ASSERT_EQ(run.run(quit), 0) << run.errors();
        EXPECT_EQ(run.read_file("c/HISCORES"), file);
        EXPECT_EQ(files_in(run.game_dir()), std::set<std::string>{"HISCORES"});
    }
    {
        // Without the obstacle the same run writes the tables it read.
        ProgramRun run("hs-unblocked");
        run.write_file("HISCORES", file);
        ASSERT_EQ(run.run(quit), 0) << run.errors();
        // The surplus last byte is gone, 661 bytes becoming 660. This is the change the blocked
        // cases would have shown had their saves gone through.
        EXPECT_EQ(run.read_file("c/HISCORES"), std::vector<uint8_t>(file.begin(), file.end() - 1));
        EXPECT_EQ(files_in(run.game_dir()), std::set<std::string>{"HISCORES"});
    }
}

}  // namespace
