// quit_test.cpp: a whole run from start-up to a confirmed quit gives back the DOS
// screen, cursor and directory as they were.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/keymap.h"
#include "pc/memory.h"
#include "pc/video_bios.h"
#include "shell/program_entry.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_machine.h"

namespace {

// Runs the whole program on a test machine by answering its waits for input from the on_sleep
// hook, one scripted key per wait, and compares the machine's state before and after. The hook
// holds references to the key list and its index, so both must outlive run. An index at the end of
// the list shows that the program asked for all three keys and did not leave early. One test
// covers screen, cursor, timer vector and speaker, the other the drive, directory and score file.
TEST(Quit, YesRestoresScreenCursorAndTimerVector) {
    test_support::TestMachine m;
    auto& pc = m.pc();
    pc::video_bios::set_cursor_position(0, 7, 5);
    for (int i = 0; i < 4000; i += 2) pc.memory().write8(0xB8000 + i, uint8_t('a' + i % 26));
    std::array<uint8_t, 4000> dos_screen{};
    // Only the character bytes were written above; the snapshot takes the attribute bytes too, 80
    // * 25 * 2 = 4000 in all.
    for (int i = 0; i < 4000; ++i) dos_screen[size_t(i)] = pc.memory().read8(0xB8000 + i);
    const auto tick_vector = pc.interrupts().get(0x1C);

    const std::vector<const char*> keys = {"q", "q", "y"};
    size_t next = 0;
    m.host().on_sleep = [&](machine::SleepReason reason) {
        if (reason == machine::SleepReason::waiting_for_input && next < keys.size())
            m.host().input.push_back(*machine::parse_key(keys[next++]));
    };
    EXPECT_EQ(pc.run(shell::program_main, {"TANGLOO.EXE"}), 0);
    EXPECT_EQ(next, keys.size());
    for (int i = 0; i < 4000; ++i) ASSERT_EQ(pc.memory().read8(0xB8000 + i), dos_screen[size_t(i)]) << i;
    pc.make_current();
    const auto cursor = pc::video_bios::read_cursor_position(0);
    EXPECT_EQ(cursor.row, 7);
    EXPECT_EQ(cursor.column, 5);
    EXPECT_EQ(cursor.shape_start, 8);
    EXPECT_EQ(cursor.shape_end, 8);
    EXPECT_EQ(pc.interrupts().get(0x1C), tick_vector);
    EXPECT_FALSE(pc.speaker().sounding());
}

TEST(Quit, YesGivesBackTheStartDriveAndDirectoryAndWritesTheScoresThere) {
    namespace fs = std::filesystem;
    const test_support::ScratchDirectory scratch("quit");
    const fs::path& base = scratch.path();
    fs::create_directories(base / "c" / "SUB");
    fs::create_directories(base / "d" / "OTHER");
    machine::MachineConfig config;
    config.drives[2] = base / "c";
    config.drives[3] = base / "d";
    {
        test_support::TestMachine m(config);
        auto& dos = m.pc().dos();
        ASSERT_TRUE(dos.change_directory("C:\\SUB"));
        const std::vector<const char*> keys = {"q", "q", "y"};
        size_t next = 0;
        m.host().on_sleep = [&](machine::SleepReason reason) {
            if (reason != machine::SleepReason::waiting_for_input || next >= keys.size()) return;
            // The move is made at the first wait for input, when the program is already running,
            // so the checks below fail unless the program itself goes back to C:\SUB.
            if (next == 0) {
                // Wander off as the file selector may: another drive, and C:'s root.
                ASSERT_TRUE(dos.change_directory("C:\\"));
                dos.select_drive(3);
                ASSERT_TRUE(dos.change_directory("D:\\OTHER"));
            }
            m.host().input.push_back(*machine::parse_key(keys[next++]));
        };
        EXPECT_EQ(m.pc().run(shell::program_main, {"TANGLOO.EXE"}), 0);
        EXPECT_EQ(next, keys.size());
        EXPECT_EQ(dos.current_drive(), 2);
        // Drives count from 0 in select_drive and current_drive, where 2 is C:, but from 1 here,
        // so 3 is C: and not D:.
        EXPECT_EQ(dos.current_directory(3), "SUB");
        // file_size throws when the file is missing, so this also proves that the scores went to
        // SUB.
        EXPECT_EQ(fs::file_size(base / "c" / "SUB" / "HISCORES"), 660u);
    }
}

}  // namespace
