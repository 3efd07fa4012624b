// settings_file_test.cpp: the player's settings file: where it is, that its first
// writing changes nothing, that the command line wins over it, and that every mistake
// in it is named by file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/kit/options.h"
#include "hosts/kit/settings_file.h"
#include "machine/platform/processes.h"
#include "machine/temporary_names.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"

namespace {
namespace fs = std::filesystem;
using test_support::ScopedEnvironment;

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Returns a set because directory iteration has no fixed order. Comparing the whole set also
// catches a file that should not be there, such as a temporary left behind.
std::set<std::string> names_in(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

// Runs the real option parser on words as they would stand on a command line, with the program's
// name put in front. An empty result means success; otherwise it holds the message for the player.
std::optional<std::string> parse(const std::vector<std::string>& words, hosts::Options& options) {
    std::vector<std::string> all{"tangloo"};
    all.insert(all.end(), words.begin(), words.end());
    // The pointers lead into the strings of the finished list. Adding a word after this could move
    // the strings and leave the pointers dangling, so the list is completed first, and it lives
    // until the parser returns.
    std::vector<char*> argv;
    for (std::string& word : all) argv.push_back(word.data());
    return hosts::parse_options(int(argv.size()), argv.data(), options);
}

TEST(SettingsFile, WhereItIs) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names these folders through its Known Folders, not XDG's variables "
                    "(player_folders_test_windows.cpp)";
#endif
    {
        ScopedEnvironment config("XDG_CONFIG_HOME", "/config");
        EXPECT_EQ(hosts::player_settings_file(), fs::path("/config/tangloo/settings.ini"));
    }
    // A relative XDG_CONFIG_HOME is passed over, just as for the data directory, and .config under
    // HOME is used.
    ScopedEnvironment config("XDG_CONFIG_HOME", "relative/ignored");
    ScopedEnvironment home("HOME", "/home/player");
    EXPECT_EQ(hosts::player_settings_file(), fs::path("/home/player/.config/tangloo/settings.ini"));
}

TEST(SettingsFile, TheFirstRunWritesItsExplanationsWhichChangeNothing) {
#ifdef _WIN32
    GTEST_SKIP() << "on Windows the player's folders are the Known Folders, which a test cannot move aside "
                    "without moving the player's own";
#endif
    const test_support::ScratchDirectory scratch("settings-first");
    // Moves the settings folder into the scratch directory, so that neither the parser nor the
    // writer touches the file of whoever runs the tests.
    ScopedEnvironment config("XDG_CONFIG_HOME", scratch.path().c_str());
    const fs::path file = scratch.path() / "tangloo" / "settings.ini";
    hosts::Options options;
    ASSERT_EQ(parse({"--dir", scratch.path().string()}, options), std::nullopt);
    EXPECT_FALSE(fs::exists(file)) << "the options only name it; the run that starts writes it";
    // The parser hands the path on in settings_template. The test stops if it differs, since the
    // steps below write and read that same path.
    ASSERT_EQ(options.settings_template, file);
    ASSERT_TRUE(hosts::write_settings_template_if_missing(file));
    // A single name shows that the temporary used for the writing has not been left beside the
    // file.
    EXPECT_EQ(names_in(file.parent_path()), std::set<std::string>{"settings.ini"});
    const auto read = hosts::read_settings_file(file);
    // The two checks belong together: no error means the template can be parsed, and no settings
    // means that each of its setting lines is commented out.
    EXPECT_EQ(read.error, std::nullopt);
    EXPECT_TRUE(read.settings.empty());
    // Every setting is in it, to be uncommented.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    for (const char* line : {"#scale = fit", "#aspect = 4:3", "#fullscreen = no", "#adapter = vga", "#mouse = yes",
                             "#floppies = 1", "#drive = A=", "#lpt1 = ", "#volume = 100", "#mute = no",
                             "#pause-when-unfocused = no", "#mute-when-unfocused = no"})
        EXPECT_NE(text.str().find(line), std::string::npos) << line;

    // A player's own file is never replaced.
    write(file, "[window]\nscale = 2\n");
    // True is also the answer when the file was there already, so it does not mean that anything
    // was written.
    EXPECT_TRUE(hosts::write_settings_template_if_missing(file));
    hosts::Options again;
    ASSERT_EQ(parse({"--dir", scratch.path().string()}, again), std::nullopt);
    // No --settings is given, so the 2 can only have come from the file in the player's folder,
    // which also shows that the writer left it alone.
    EXPECT_EQ(again.scale, 2);
}

// A run killed while writing the template leaves its temporary beside the file; the
// next start takes it away, though the file is there, but never a running copy's.
TEST(SettingsFile, AKilledRunsTemporaryGoesAtTheNextStartARunningOnesStays) {
    const test_support::ScratchDirectory scratch("settings-temporaries");
    const fs::path file = scratch.path() / "tangloo" / "settings.ini";
    write(file, "[window]\nscale = 2\n");
    // The first argument is the process number of the writer. This one is just below the largest
    // signed 32-bit value and stands for a run that has ended.
    const std::string stale = machine::temporary_names::make(2'147'483'000, "settings", 1);
    // Carries this test's own process number, so its writer is certain to be running while the
    // clean-up looks at it.
    const std::string running = machine::temporary_names::make(machine::platform::own_process_id(), "settings", 99);
    write(file.parent_path() / stale, "# half a templ");
    write(file.parent_path() / running, "# half a templ");

    ASSERT_TRUE(hosts::write_settings_template_if_missing(file));
    EXPECT_EQ(names_in(file.parent_path()), (std::set<std::string>{"settings.ini", running}));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[window]\nscale = 2\n");
}

TEST(SettingsFile, EverySettingTakesEffectAndTheCommandLineWins) {
    const test_support::ScratchDirectory scratch("settings-apply");
    const fs::path file = scratch.path() / "settings.ini";
    const fs::path floppy = scratch.path() / "floppy";
    fs::create_directories(floppy);
    // The comment line and the blank line must be skipped without harm, and yes, on and true all
    // have to switch a setting on. A setting's name ends at its first equals sign, so the value of
    // drive keeps its own: "drive = B=path" gives "B=path".
    write(file, "# mine\n[window]\nscale = 3\naspect = square\nfullscreen = yes\npause-when-unfocused = yes\nmonochrome = amber\nsize = 800x600\n"
                "mute-when-unfocused = on\n[sound]\nvolume = 40\nmute = true\n\n[game]\ndir = " +
                    scratch.path().string() + "\n[machine]\nadapter = ega\nmouse = no\nfloppies = 2\ndrive = B=" +
                    floppy.string() + "\n[printers]\nlpt2 = file:" + (scratch.path() / "out.prn").string() + "\n");
    hosts::Options options;
    ASSERT_EQ(parse({"--settings", file.string()}, options), std::nullopt);
    EXPECT_EQ(options.scale, 3);
    EXPECT_TRUE(options.square_pixels);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_TRUE(options.pause_when_unfocused);
    EXPECT_EQ(options.phosphor, 0xFFB000u);
    EXPECT_EQ(options.window_width, 800);
    EXPECT_EQ(options.window_height, 600);
    EXPECT_TRUE(options.mute_when_unfocused);
    EXPECT_EQ(options.volume, 40);
    EXPECT_TRUE(options.muted);
    EXPECT_EQ(options.game_directory, scratch.path().string());
    EXPECT_EQ(options.machine.adapter, machine::AdapterKind::ega);
    EXPECT_FALSE(options.machine.mouse);
    EXPECT_EQ(options.machine.floppy_drives, 2);
    // Drives are counted from zero, so B: is entry 1. The printers below follow the same rule:
    // lpt2 is entry 1, and the file: prefix selects the file target.
    EXPECT_EQ(options.machine.drives[1], floppy);
    EXPECT_EQ(options.machine.printers[1].target, machine::PrinterConfig::Target::file);

    hosts::Options overridden;
    // Reads the same file again, now with switches that contradict it, so each value below differs
    // from the one just checked.
    ASSERT_EQ(parse({"--settings", file.string(), "--scale", "fit", "--aspect", "4:3", "--no-fullscreen", "--mouse",
                     "--machine-adapter", "cga", "--no-mute", "--volume", "0", "--no-pause-when-unfocused"},
                    overridden),
              std::nullopt);
    // The word fit is kept as 0, which cannot be confused with a chosen scale because those start
    // at 1.
    EXPECT_EQ(overridden.scale, 0);
    EXPECT_FALSE(overridden.square_pixels);
    EXPECT_FALSE(overridden.fullscreen);
    EXPECT_TRUE(overridden.machine.mouse);
    EXPECT_FALSE(overridden.muted);
    // Zero given on the command line has to count as a value: if it were taken for "not given",
    // the file's 40 would remain.
    EXPECT_EQ(overridden.volume, 0);
    EXPECT_FALSE(overridden.pause_when_unfocused);
    EXPECT_EQ(overridden.machine.adapter, machine::AdapterKind::cga);
}

TEST(SettingsFile, AHeadlessRunReadsThePlayersFileOnlyWhenNamed) {
#ifdef _WIN32
    GTEST_SKIP() << "on Windows the player's folders are the Known Folders, which a test cannot move aside "
                    "without moving the player's own";
#endif
    const test_support::ScratchDirectory scratch("settings-headless");
    ScopedEnvironment config("XDG_CONFIG_HOME", scratch.path().c_str());
    const fs::path file = scratch.path() / "tangloo" / "settings.ini";
    // The mouse is on by default, so this one setting tells in each of the four runs below whether
    // the file was read: off means read, on means not.
    write(file, "[machine]\nmouse = no\n");
    hosts::Options scripted;
    ASSERT_EQ(parse({"--headless", "--script", "s", "--dir", scratch.path().string()}, scripted), std::nullopt);
    EXPECT_TRUE(scripted.machine.mouse);
    hosts::Options named;
    ASSERT_EQ(parse({"--headless", "--script", "s", "--dir", scratch.path().string(), "--settings", file.string()}, named),
              std::nullopt);
    EXPECT_FALSE(named.machine.mouse);
    hosts::Options windowed;
    ASSERT_EQ(parse({"--dir", scratch.path().string()}, windowed), std::nullopt);
    EXPECT_FALSE(windowed.machine.mouse);
    hosts::Options without;
    // Here none is a keyword, not a file name: it keeps even a windowed run from reading the
    // player's file.
    ASSERT_EQ(parse({"--dir", scratch.path().string(), "--settings", "none"}, without), std::nullopt);
    EXPECT_TRUE(without.machine.mouse);
}

TEST(SettingsFile, AMistakeIsNamedByFileAndLine) {
    const test_support::ScratchDirectory scratch("settings-bad");
    const fs::path file = scratch.path() / "settings.ini";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"[window]\nscael = 2\n", "line 2: unknown setting 'scael' in [window]"},
        {"scale = 2\n", "line 1: unknown setting 'scale' outside a section"},
        {"[window]\n\nscale = 99\n", "line 3: --scale needs a whole number from 1 to 64, or fit"},
        {"[window]\nscale = \n", "line 2: scale needs a value"},
        {"[window]\nfullscreen = maybe\n", "line 2: fullscreen takes yes or no, not 'maybe'"},
        {"[window]\nscale 2\n", "line 2: expected NAME = VALUE"},
        {"[sound\n", "line 1: a section name must end with ']'"},
        {"[noise]\n", "line 1: unknown section [noise]"},
        {"[sound]\nvolume = 101\n", "line 2: --volume needs a whole number from 0 to 100"},
        {"[machine]\nadapter = mda\n", "line 2: unknown adapter 'mda'"},
        {"[window]\nmonochrome = blue\n", "line 2: --monochrome needs white, amber or green"},
        {"[window]\nsize = 100x100\n", "line 2: --window-size needs WIDTHxHEIGHT, from 320x240"},
        {"[window]\nsize = big\n", "line 2: --window-size needs WIDTHxHEIGHT"},
        {"[game]\ndir = /no/such/place\n", "line 2: game directory '/no/such/place' does not exist"},
        {"[machine]\ndrive = Q=/tmp\n", "line 2: --drive maps drives A: to E: only"},
    };
    for (const auto& c : cases) {
        write(file, c.text);
        // Options are made anew for each case, so nothing that a refused file had already set can
        // reach the next one.
        hosts::Options options;
        // The valid --dir does not hide a bad dir in the file: the case with /no/such/place must
        // still fail, so a value in the file is checked even where the command line overrides it.
        const auto error = parse({"--settings", file.string(), "--dir", scratch.path().string()}, options);
        ASSERT_TRUE(error) << c.text;
        EXPECT_NE(error->find(file.string() + " " + c.message), std::string::npos) << *error;
    }
    hosts::Options options;
    // A settings file that was asked for by name must exist. Its message has no line number, as no
    // line was read.
    const auto missing = parse({"--settings", (scratch.path() / "none.ini").string()}, options);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("none.ini: cannot be read"), std::string::npos) << *missing;
}

}  // namespace
