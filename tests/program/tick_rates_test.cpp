// tick_rates_test.cpp: the rates of the program's tick-timed loops, as seen every tick,
// with and without a mouse driver: the Jigsaw's scramble, Echoette's lit button, the
// file selector's and the pager's held buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/program/jigsaw_fixtures.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::Cells;
using test_support::ProgramRun;
using test_support::read_cells;

constexpr int frames = 36;

std::string each_tick(const char* command, const char* extension) {
    std::string s;
    for (int i = 0; i < frames; ++i) s += std::string("wait 1\n") + command + " f" + std::to_string(i) + extension + "\n";
    return s;
}

// Where each sound starts after a silence, in ticks from the start of the recording.
std::vector<double> sound_onsets(const std::vector<uint8_t>& wav) {
    constexpr double samples_per_tick = 44100.0 * 65536.0 / 1193180.0;
    std::vector<double> onsets;
    size_t quiet = 1000;
    for (size_t i = 44; i + 1 < wav.size(); i += 2) {
        const bool silent = (wav[i] | wav[i + 1]) == 0;
        if (!silent && quiet > 200) onsets.push_back(double((i - 44) / 2) / samples_per_tick);
        quiet = silent ? quiet + 1 : 0;
    }
    return onsets;
}

const std::vector<std::vector<std::string>> mouse_or_not{{}, {"--no-mouse"}};

// Each exchange buzzes; the run is not looked at meanwhile, which could change what it
// waits for.
TEST(TickRates, JigsawScrambleExchangesEverySevenTicks) {
    for (const auto& arguments : mouse_or_not) {
        ProgramRun run("rate_scramble");
        run.write_file("P.PCX", jigsaw_fixtures::pcx_file(jigsaw_fixtures::picture_pixels()));
        ASSERT_EQ(run.run("key J\nkey J\nidle\nkey L\nkey L\nidle\ntype P.PCX\nkey Enter\nidle\naudio a.wav\n"
                          "key c\nkey c\nwait 60\nkey Space\nidle\n",
                          arguments),
                  0)
            << run.errors();
        const auto buzzes = sound_onsets(run.read_file("a.wav"));
        ASSERT_GE(buzzes.size(), 6u);
        for (size_t i = 1; i < buzzes.size(); ++i)
            EXPECT_NEAR(buzzes[i] - buzzes[i - 1], 7.0, 0.01) << (arguments.empty() ? "mouse" : "no mouse");
    }
}

TEST(TickRates, EchoetteButtonStaysLitSevenTicks) {
    for (const auto& arguments : mouse_or_not) {
        ProgramRun run("rate_echoette");
        ASSERT_EQ(run.run("key E\nkey E\nidle\nkey p\nkey p\nidle\nkey H\n" + each_tick("cells", ".bin"), arguments), 0)
            << run.errors();
        // Button H's face: lit while its attribute is not white on black. The press is
        // seen in the tick before frame 0; dark once 7 ticks have passed since it.
        int lit_frames = 0, first_dark = -1;
        for (int i = 0; i < frames && first_dark < 0; ++i) {
            if (read_cells(run, "f" + std::to_string(i) + ".bin").attr(34, 15) != 0x0F) ++lit_frames;
            else first_dark = i;
        }
        EXPECT_EQ(lit_frames, 6) << (arguments.empty() ? "mouse" : "no mouse");
        EXPECT_EQ(first_dark, 6) << (arguments.empty() ? "mouse" : "no mouse");
    }
}

// The pager's top line: where the document's lines match the screen's first rows.
int pager_top(const Cells& c, const std::vector<std::string>& lines) {
    for (size_t top = 0; top + 24 <= lines.size(); ++top) {
        bool same = true;
        for (int row = 0; row < 24 && same; ++row) {
            std::string shown = c.row(row);
            std::string line = lines[top + size_t(row)].substr(0, 80);
            line.resize(80, ' ');
            same = shown == line;
        }
        if (same) return int(top);
    }
    return -1;
}

std::vector<std::string> document_lines(const std::vector<uint8_t>& file) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '\r') {
            lines.emplace_back();
            ++i;  // the byte after the CR
        } else if (file[i] != 0x0C) {
            lines.back() += char(file[i]);
        }
    }
    return lines;
}

// Held for a while and looked at once: a list arrow moves the list one entry per two
// tick changes, a pager arrow one line per tick, a page button one page per six ticks.
TEST(TickRates, HeldButtonsRepeatAtTheirRates) {
    const fs::path manual = fs::path(TANGLOO_EXECUTABLE).parent_path() / "game" / "GAMEDOCS.DOC";
    const std::string open_selector = "key h\nkey h\nidle\nkey l\nkey Enter\nidle\n";
    struct Case {
        const char* name;
        std::string open;  // from the main menu
        int column, row;   // the button held
        int ticks;         // how long
        bool pager;
        int moved;         // entries or lines
    } cases[] = {
        {"selector down arrow", open_selector, 48, 14, 30, false, 15},
        {"pager line down", "key r\nkey r\nidle\n", 28, 24, 30, true, 30},
        {"pager page down", "key r\nkey r\nidle\n", 50, 24, 30, true, 5 * 24},
    };
    for (const Case& c : cases) {
        ProgramRun run("rate_held");
        for (int i = 0; i < 60; ++i) run.write_text("F" + std::to_string(100 + i) + ".TXT", "x");
        fs::copy_file(manual, run.game_dir() / "GAMEDOCS.DOC");
        ASSERT_EQ(run.run(c.open + "cells before.bin\nmouse " + std::to_string(c.column) + " " + std::to_string(c.row) +
                          "\npress left\nwait " + std::to_string(c.ticks) + "\ncells after.bin\nrelease\nidle\n"),
                  0)
            << run.errors();
        const Cells before = read_cells(run, "before.bin");
        const Cells after = read_cells(run, "after.bin");
        int moved = 0;
        if (c.pager) {
            const auto lines = document_lines(run.read_file("c/GAMEDOCS.DOC"));
            ASSERT_EQ(pager_top(before, lines), 0) << c.name;
            moved = pager_top(after, lines);
        } else {
            // [A], [C], then F100.TXT ... on the first list row.
            const std::string first = after.text(34, 5, 8);
            ASSERT_EQ(before.text(34, 5, 3), "[A]");
            moved = first[0] == 'F' ? std::stoi(first.substr(1, 3)) - 100 + 2 : -1;
        }
        // The press may fall late in its first tick: one step more at most.
        EXPECT_GE(moved, c.moved) << c.name;
        EXPECT_LE(moved, c.moved + (c.pager && c.moved > 24 * 2 ? 24 : 1)) << c.name;
    }
}

}  // namespace
