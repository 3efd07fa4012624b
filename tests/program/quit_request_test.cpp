// quit_request_test.cpp: Ctrl+Break from outside the program (the terminal's Ctrl+C)
// asks "Quit?" over whatever screen or dialog waits for a key: No puts everything back
// as it was, the games' time included, Yes ends as the program's own quit does, and a
// picture screen leaves the question for the next text screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/program/jigsaw_fixtures.h"
#include "tests/support/program_run.h"

namespace {

using test_support::Cells;
using test_support::ProgramRun;
using test_support::read_cells;

// The question's box: columns 29-50, rows 8-15.
bool asks_quit(const Cells& c) { return c.text(38, 10, 5) == "Quit?" && c.text(34, 11, 13) == "Are you sure?"; }

bool shows(const Cells& c, const std::string& text) {
    for (int row = 0; row < 25; ++row)
        if (c.row(row).find(text) != std::string::npos) return true;
    return false;
}

struct WaitingScreen {
    const char* name;
    std::string under;  // keys to a screen that a dialog then covers
    std::string open;   // keys that open the waiting screen or dialog over it
    std::string leave;  // keys that close that dialog again (empty: none)
};

TEST(QuitRequest, EveryTextScreenAsksAndNoPutsItBackAsItWas) {
    const std::string huecrack = "key h\nkey h\nidle\n";
    const WaitingScreen screens[] = {
        {"main-menu", "key Down\nkey Down\nkey Down\nidle\n", "", ""},
        {"game-menu", huecrack + "key Down\nkey Down\nidle\n", "", ""},
        {"information", "", "key i\nkey i\nidle\n", ""},
        {"help-page", huecrack + "key h\nidle\n", "key h\nidle\n", "key Enter\nidle\n"},
        {"message-box", "key J\nkey J\nidle\nkey p\nidle\n", "key p\nidle\n", "key o\nidle\n"},
        {"file-selector", huecrack + "key l\nidle\n", "key l\nidle\n", "key Esc\nidle\n"},
        {"pager", "", "key r\nkey r\nidle\n", ""},
        {"play-screen", "key N\nkey N\nidle\n", "key p\nkey p\nidle\nkey n\nidle\n", ""},
    };
    for (const WaitingScreen& s : screens) {
        SCOPED_TRACE(s.name);
        ProgramRun run(std::string("quit-request-") + s.name);
        run.write_text("GAMEDOCS.DOC", "The manual.\r\n");
        // A second press while the question is open asks nothing more.
        ASSERT_EQ(run.run(s.under + "cells under.bin\n" + s.open + "cells before.bin\n"
                          "break\nidle\ncells asked.bin\nbreak\nidle\nkey n\nidle\ncells after.bin\n" +
                          s.leave + "cells left.bin\n"),
                  0)
            << run.errors();
        const Cells before = read_cells(run, "before.bin");
        EXPECT_FALSE(asks_quit(before));
        EXPECT_TRUE(asks_quit(read_cells(run, "asked.bin")));
        EXPECT_EQ(read_cells(run, "after.bin").bytes, before.bytes);
        // What the dialog covered is still what it puts back.
        if (!s.leave.empty()) {
            EXPECT_EQ(read_cells(run, "left.bin").bytes, read_cells(run, "under.bin").bytes);
        }
    }
}

TEST(QuitRequest, TheMenusOwnQuestionIsNotAskedTwice) {
    ProgramRun run("quit-request-own");
    ASSERT_EQ(run.run("key q\nkey q\nidle\ncells own.bin\nbreak\nidle\ncells asked.bin\nkey n\nidle\ncells after.bin\n"), 0)
        << run.errors();
    const Cells own = read_cells(run, "own.bin");
    EXPECT_TRUE(asks_quit(own));
    EXPECT_EQ(read_cells(run, "asked.bin").bytes, own.bytes);
    const Cells after = read_cells(run, "after.bin");
    EXPECT_FALSE(asks_quit(after));
    EXPECT_TRUE(shows(after, "Tangloo Main Menu"));
}

TEST(QuitRequest, YesEndsAsTheProgramsOwnQuitWithTheHighScoresSaved) {
    const char* scripts[] = {
        "key Down\nidle\nbreak\nidle\nkey y\nidle\n",
        "key E\nkey E\nidle\nkey p\nkey p\nidle\nkey e\nidle\nbreak\nidle\nkey Enter\nidle\n",  // in a game
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        ProgramRun run("quit-request-yes");
        ASSERT_EQ(run.run(std::string(script) + "wait 100\n"), 0) << run.errors();
        EXPECT_EQ(run.read_file("c/HISCORES").size(), 660u) << "the shutdown writes the high scores";
    }
}

TEST(QuitRequest, TheQuestionDoesNotCountAgainstAGamesTimeLimit) {
    // Echoette's first turn allows 86 ticks: the question stays open far longer, yet
    // the turn goes on after No (as it does not after as long on the help page). The
    // screen comes back as it was; the game is still on when the player comes back
    // to it from the menu.
    ProgramRun run("quit-request-echoette");
    ASSERT_EQ(run.run("key E\nkey E\nidle\nkey p\nkey p\nidle\nkey e\nidle\ncells turn.bin\n"
                      "break\nidle\nwait 300\nidle\nkey n\nidle\ncells after.bin\n"
                      "key q\nidle\nkey p\nidle\ncells back.bin\n"),  // Play is still highlighted
              0)
        << run.errors();
    const Cells turn = read_cells(run, "turn.bin");
    EXPECT_EQ(turn.text(4, 4, 11), "In Progress");
    EXPECT_EQ(read_cells(run, "after.bin").bytes, turn.bytes);
    EXPECT_EQ(read_cells(run, "back.bin").text(4, 4, 11), "In Progress");
}

// Samples of a 44100 Hz mono WAV that are not silent, from tick `first` for `ticks` ticks.
size_t sounding_samples(const std::vector<uint8_t>& wav, double first, double ticks) {
    constexpr double samples_per_tick = 44100.0 * 65536.0 / 1193180.0;
    const size_t begin = 44 + 2 * size_t(first * samples_per_tick);
    const size_t end = std::min(wav.size(), 44 + 2 * size_t((first + ticks) * samples_per_tick));
    size_t sounding = 0;
    for (size_t i = begin; i + 1 < end; i += 2) sounding += (wav[i] | wav[i + 1]) != 0;
    return sounding;
}

TEST(QuitRequest, TheSpeakerIsQuietWhileAskedAndAHeldNoteSoundsAgainAfterNo) {
    // An Echoette button pressed just before: its note stops within a tick of the
    // question and sounds again, for the rest of its time, after No.
    ProgramRun run("quit-request-note");
    ASSERT_EQ(run.run("key E\nkey E\nidle\nkey p\nkey p\nidle\nkey e\nidle\n"
                      "key H\nbreak\nidle\nwait 2\nidle\naudio asked.wav\nwait 20\nidle\n"
                      "audio after.wav\nkey n\nidle\nwait 10\nidle\naudio rest.wav\n"),
              0)
        << run.errors();
    const auto asked = run.read_file("asked.wav");
    ASSERT_GT(asked.size(), 44u);
    EXPECT_EQ(sounding_samples(asked, 0, 20), 0u);
    const auto after = run.read_file("after.wav");
    EXPECT_GT(sounding_samples(after, 1, 4), 4 * 2400u);
}

// The width a PNG's header gives: 320 for the VGA picture, 640 for the text screen.
uint32_t png_width(const std::vector<uint8_t>& png) {
    if (png.size() < 24) return 0;
    return uint32_t(png[16]) << 24 | uint32_t(png[17]) << 16 | uint32_t(png[18]) << 8 | png[19];
}

TEST(QuitRequest, APictureScreenLeavesTheQuestionForTheNextTextScreen) {
    // The Jigsaw's play screen goes on undisturbed: Esc still leaves it, and the
    // question waits for the text screen that follows (the high-score table).
    ProgramRun run("quit-request-jigsaw");
    run.write_file("FIX.PCX", jigsaw_fixtures::pcx_file(jigsaw_fixtures::picture_pixels()));
    ASSERT_EQ(run.run("key J\nkey J\nidle\nkey l\nkey l\nidle\ntype FIX.PCX\nkey Enter\nidle\n"
                      "key p\nkey p\nidle\nshot before.png\nbreak\nidle\nbreak\nidle\nshot during.png\n"
                      "key Esc\nidle\nwait 30\nidle\nshot back.png\ncells back.bin\nkey n\nidle\ncells after.bin\n"),
              0)
        << run.errors();
    const auto before = run.read_file("before.png");
    EXPECT_EQ(png_width(before), 320u);
    EXPECT_EQ(run.read_file("during.png"), before);
    EXPECT_EQ(png_width(run.read_file("back.png")), 640u);
    EXPECT_TRUE(asks_quit(read_cells(run, "back.bin")));
    const Cells after = read_cells(run, "after.bin");
    EXPECT_FALSE(asks_quit(after));
    EXPECT_TRUE(shows(after, "Jigsaw High Scores"));
}

}  // namespace
