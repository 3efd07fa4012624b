// reference_clock_test.cpp: the machine's sleeping is invisible to the program. Every
// game's timed loops run under the same script twice, once on the headless clock that
// jumps over spinning and once on the reference clock that never does, with and
// without a mouse driver; screens (every tick while something moves), files and
// sound must come out byte for byte the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/program/jigsaw_fixtures.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::ProgramRun;

// A text-screen dump after each of the next `ticks` ticks.
std::string cells_each_tick(int ticks, const std::string& prefix) {
    std::string s;
    for (int i = 0; i < ticks; ++i) s += "wait 1\ncells " + prefix + std::to_string(i) + ".bin\n";
    return s;
}

// The same for a graphics screen, as the window shows it.
std::string shots_each_tick(int ticks, const std::string& prefix) {
    std::string s;
    for (int i = 0; i < ticks; ++i) s += "wait 1\nshot " + prefix + std::to_string(i) + ".png\n";
    return s;
}

struct Scenario {
    const char* name;
    std::string script;
    void (*prepare)(const ProgramRun&) = nullptr;
};

void jigsaw_picture(const ProgramRun& run) {
    run.write_file("P.PCX", jigsaw_fixtures::pcx_file(jigsaw_fixtures::picture_pixels()));
}

// Enough files to scroll the selector's list, and the manual for the pager.
void files_and_manual(const ProgramRun& run) {
    for (int i = 0; i < 40; ++i) run.write_text("F" + std::to_string(100 + i) + ".TXT", "x");
    fs::copy_file(fs::path(TANGLOO_EXECUTABLE).parent_path() / "game" / "GAMEDOCS.DOC", run.game_dir() / "GAMEDOCS.DOC");
}

const std::string quit = "key q\nkey q\nidle\nkey y\nidle\n";

std::vector<Scenario> scenarios() {
    return {
        // Title, main menu and a game menu: the transition effects.
        {"transitions", "audio a.wav\n" + cells_each_tick(40, "t") + "key J\nkey J\n" + cells_each_tick(30, "j") +
                            "key m\nkey m\n" + cells_each_tick(30, "m") + quit},
        // Jigsaw: loading, the scramble's exchanges, play timed to a score.
        {"jigsaw",
         "key J\nkey J\nidle\nkey L\nkey L\nidle\ntype P.PCX\nkey Enter\nidle\naudio a.wav\nkey c\nkey c\n" +
             shots_each_tick(24, "s") + "key Space\nidle\nkey p\nkey p\n" + shots_each_tick(6, "p") +
             "key Right\nkey Space\nwait 20\nkey Esc\n" + cells_each_tick(10, "e") + quit,
         jigsaw_picture},
        // Echoette: a press lit and sounding, a turn's sequence, "Quit?" after Ctrl+Break
        // held open and answered No, a time-out with its tune.
        {"echoette", "key E\nkey E\nidle\nkey p\nkey p\nidle\naudio a.wav\nkey e\n" + cells_each_tick(220, "s") +
                         "key H\n" + cells_each_tick(12, "h") + "click 32 15\n" + cells_each_tick(12, "c") +
                         "break\n" + cells_each_tick(8, "q") + "key n\n" + cells_each_tick(150, "o") + "key q\nidle\n" + quit},
        // Nudgeboard: the deal's scramble and slides.
        {"nudgeboard", "key N\nkey N\nidle\nkey p\nkey p\nidle\naudio a.wav\nkey n\n" + cells_each_tick(30, "d") +
                           "key Up\nkey Left\nkey Down\n" + cells_each_tick(6, "s") + "wait 50\nkey q\nidle\n" + quit},
        // Scramblet, timed: the deal, typing, time running in and out of the screen.
        {"scramblet", "key S\nkey S\nidle\nkey g\nkey g\nidle\nkey t\nkey t\nidle\nkey r\nkey r\nidle\n"
                      "key p\nkey p\nidle\naudio a.wav\nkey Alt+N\n" + cells_each_tick(100, "d") + "type abcd\n" +
                          cells_each_tick(10, "t") + "wait 30\nkey Alt+Q\nidle\nwait 40\nkey p\nkey p\n" +
                          cells_each_tick(30, "b") + "key Alt+Q\nidle\n" + quit},
        // Huecrack's and Leapstone's new games: the notice while it is generated.
        {"huecrack_leapstone", "key h\nkey h\nidle\nkey p\nkey p\nidle\naudio a.wav\nkey n\n" + cells_each_tick(90, "h") +
                                   "key q\nidle\nkey m\nkey m\nidle\nkey l\nkey l\nidle\nkey p\nkey p\nidle\nkey n\n" +
                                   cells_each_tick(90, "l") + "key Right\nkey Down\n" + cells_each_tick(4, "m") +
                                   "key q\nidle\n" + quit},
        // The file selector's list arrows held down, and the pager's line and page buttons.
        {"held_buttons", "key h\nkey h\nidle\nkey l\nkey Enter\nidle\nmouse 48 14\npress left\n" +
                             cells_each_tick(30, "d") + "release\nmouse 48 5\npress left\n" + cells_each_tick(12, "u") +
                             "release\nkey Esc\nidle\nkey m\nkey m\nidle\nkey r\nkey r\nidle\nmouse 28 24\npress left\n" +
                             cells_each_tick(12, "l") + "release\nmouse 50 24\npress left\n" +
                             cells_each_tick(20, "p") + "release\nkey Esc\nidle\n" + quit,
         files_and_manual},
    };
}

// Every file the run left (outputs and the game directory), by path below its root.
std::map<std::string, std::vector<uint8_t>> outputs(const ProgramRun& run) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(run.root())) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), run.root()).string();
        if (name == "script.txt" || name == "stderr.txt") continue;
        files[name] = run.read_file(name);
    }
    return files;
}

TEST(ReferenceClock, SleepingChangesNothingTheProgramDoes) {
    for (const Scenario& scenario : scenarios()) {
        for (const bool mouse : {true, false}) {
            std::map<std::string, std::vector<uint8_t>> results[2];
            for (const bool reference : {false, true}) {
                ProgramRun run(std::string("reference_") + scenario.name + (mouse ? "" : "_nomouse") + (reference ? "_on" : "_off"));
                if (scenario.prepare) scenario.prepare(run);
                std::vector<std::string> arguments{"C"};
                if (!mouse) arguments.push_back("--no-mouse");
                if (reference) arguments.push_back("--reference-clock");
                ASSERT_EQ(run.run(scenario.script, arguments), 0) << scenario.name << ": " << run.errors();
                results[reference] = outputs(run);
            }
            const std::string what = std::string(scenario.name) + (mouse ? "" : ", no mouse");
            ASSERT_FALSE(results[0].empty()) << what;
            ASSERT_EQ(results[0].size(), results[1].size()) << what;
            for (const auto& [name, bytes] : results[0]) {
                ASSERT_TRUE(results[1].count(name)) << what << ": " << name;
                EXPECT_TRUE(bytes == results[1][name]) << what << ": " << name << " differs";
            }
        }
    }
}

}  // namespace
