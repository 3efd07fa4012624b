// services_high_scores_test.cpp: HISCORES through the real program: read at start,
// shown from the game menus, written at quit, and a save that cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

using test_support::ProgramRun;
using test_support::read_cells;

// The file the built-in tables make: times of 61199 ticks for games 0, 3, 4, names blank.
std::vector<uint8_t> built_in_file() {
    std::vector<uint8_t> bytes(660, ' ');
    for (int i = 0; i < 30; ++i) {
        const int game = i / 5;
        const uint16_t score = (game == 0 || game == 3 || game == 4) ? 61199 : 0;
        bytes[size_t(2 * i)] = uint8_t(score);
        bytes[size_t(2 * i + 1)] = uint8_t(score >> 8);
    }
    return bytes;
}
void put_entry(std::vector<uint8_t>& file, int entry, uint16_t score, const std::string& name) {
    file[size_t(2 * entry)] = uint8_t(score);
    file[size_t(2 * entry + 1)] = uint8_t(score >> 8);
    for (size_t c = 0; c < 20; ++c) file[60 + size_t(entry) * 20 + c] = uint8_t(c < name.size() ? name[c] : ' ');
}

// From the main menu into a game's menu, its high-score table, and a dump of it.
std::string show_table(char game_key, const char* dump) {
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
    EXPECT_EQ(table.text(50, 9, 8), "00:55:52");
    EXPECT_EQ(table.text(50, 13, 8), "00:55:52");
    EXPECT_EQ(run.read_file("c/HISCORES"), built_in_file());
    EXPECT_FALSE(run.exists("c/HISCORES.NEW"));
}

TEST(ServicesHighScores, AFileWrittenByOneRunIsReadUnchangedByTheNext) {
    std::vector<uint8_t> file = built_in_file();
    put_entry(file, 20, 1092, "Nudge Ned");                 // 00:01:00
    put_entry(file, 10, 12, "Echo Ella");
    put_entry(file, 11, 12, "Tied Ted");
    put_entry(file, 25, 98, "Perfect Pat");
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

TEST(ServicesHighScores, BrokenFilesNeverShowGarbage) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    std::vector<uint8_t> garbage(660);
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 91 + 3);
    garbage[40] = 0xFF, garbage[41] = 0xFF;  // Nudgeboard's best: 65535 ticks
    const Case cases[] = {
        {"hs-short", std::vector<uint8_t>(100, 'x')},
        {"hs-long", std::vector<uint8_t>(661, 'x')},
        {"hs-empty", {}},
        {"hs-garbage", garbage},
    };
    for (const Case& c : cases) {
        ProgramRun run(c.name);
        run.write_file("HISCORES", c.file);
        ASSERT_EQ(run.run(show_table('n', "nudge.bin") + quit), 0) << c.name << run.errors();
        const auto table = read_cells(run, "nudge.bin");
        for (int row = 9; row < 14; ++row)
            for (int column = 28; column < 48; ++column) {
                const uint8_t ch = table.ch(column, row);
                EXPECT_TRUE(ch >= 0x20 && ch <= 0x7E) << c.name << " at " << column << "," << row;
            }
        const auto saved = run.read_file("c/HISCORES");
        ASSERT_EQ(saved.size(), 660u) << c.name;
        if (c.file.size() != 660) {
            EXPECT_EQ(saved, built_in_file()) << c.name << ": a file of the wrong size is not read";
            continue;
        }
        // Nudgeboard's 65535 reads as the empty time, so nothing of 00:55:52 or more enters.
        EXPECT_EQ(table.text(50, 9, 8), "00:55:52");
        EXPECT_EQ(saved[40] | (saved[41] << 8), 61199);
        for (size_t i = 60; i < 660; ++i) EXPECT_TRUE(saved[i] >= 0x20 && saved[i] <= 0x7E) << i;
    }
}

TEST(ServicesHighScores, ASaveThatCannotBeWrittenKeepsTheOldFile) {
    // The old file holds a name byte the program would clean on saving, so a save that
    // went through would change it.
    std::vector<uint8_t> file = built_in_file();
    put_entry(file, 5, 21, "Old \x01 Hue");
    {
        ProgramRun run("hs-blocked");
        run.write_file("HISCORES", file);
        std::filesystem::create_directories(run.game_dir() / "HISCORES.NEW");  // nothing can be created there
        ASSERT_EQ(run.run(show_table('h', "hue.bin") + quit), 0) << run.errors();
        EXPECT_EQ(read_cells(run, "hue.bin").text(28, 9, 10), "Old   Hue ");
        EXPECT_EQ(run.read_file("c/HISCORES"), file);
    }
    {
        // A new file that fills the disk at its first write.
        ProgramRun run("hs-full");
        run.write_file("HISCORES", file);
        std::filesystem::create_symlink("/dev/full", run.game_dir() / "HISCORES.NEW");
        ASSERT_EQ(run.run(quit), 0) << run.errors();
        EXPECT_EQ(run.read_file("c/HISCORES"), file);
    }
    {
        // Without the obstacle the same run writes the cleaned tables.
        ProgramRun run("hs-unblocked");
        run.write_file("HISCORES", file);
        ASSERT_EQ(run.run(quit), 0) << run.errors();
        const auto saved = run.read_file("c/HISCORES");
        ASSERT_EQ(saved.size(), 660u);
        EXPECT_EQ(saved[60 + 5 * 20 + 4], ' ');
        EXPECT_FALSE(run.exists("c/HISCORES.NEW"));
    }
}

}  // namespace
