// host_options_test.cpp: the command line of the executable: every adapter the
// machine can claim is found by the program's own detection, and options starting
// with "--" never reach the program's argument.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "graphics/video_adapter.h"
#include "hosts/kit/options.h"
#include "hosts/window/window_scale.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_machine.h"

namespace {

using graphics::VideoAdapter;

// Checks how the host's command line turns into machine settings, program arguments or an error
// message. An empty result from the parser means the line was accepted; otherwise it carries the
// complaint. Two helpers build argv: this one adds a --dir after the words, so that tests of other
// options need not name a directory, while the other passes the words alone. Accepted settings are
// checked directly or by starting a test machine with them, and the last test checks the window
// scale limit by itself.
std::optional<std::string> parse(const std::vector<std::string>& words, hosts::Options& options) {
    std::vector<std::string> all(words.size() + 3);
    all[0] = "tangloo";
    std::copy(words.begin(), words.end(), all.begin() + 1);
    all[words.size() + 1] = "--dir";
    all[words.size() + 2] = ::testing::TempDir();
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, which has its full size by now; growing it
    // later would leave them dangling.
    for (std::string& word : all) argv.push_back(word.data());
    return hosts::parse_options(int(argv.size()), argv.data(), options);
}

TEST(HostOptions, EachMachineAdapterIsWhatTheProgramDetects) {
    const std::pair<const char*, VideoAdapter> cases[] = {
        {"hercules", VideoAdapter::hercules}, {"cga", VideoAdapter::cga},     {"ega", VideoAdapter::ega},
        {"tandy", VideoAdapter::tandy},       {"vga", VideoAdapter::vga},
    };
    for (const auto& [name, expected] : cases) {
        hosts::Options options;
        ASSERT_FALSE(parse({"--machine-adapter", name}, options)) << name;
        test_support::TestMachine pc(options.machine);
        // No adapter is asked for here, so the answer rests on what is detected on the machine
        // built from these options.
        EXPECT_EQ(graphics::select_adapter(std::nullopt), expected) << name;
    }
    hosts::Options options;
    ASSERT_FALSE(parse({}, options));
    test_support::TestMachine pc(options.machine);
    EXPECT_EQ(graphics::select_adapter(std::nullopt), VideoAdapter::vga) << "the default machine";
}

TEST(HostOptions, HostOptionsNeverReachTheProgram) {
    hosts::Options options;
    // "2", "d=/tmp" and "square" belong to the options before them; just "e" and "extra" are left
    // for the program, in that order.
    ASSERT_FALSE(parse({"--no-mouse", "e", "--floppies", "2", "--drive", "d=/tmp", "--lpt2", "file:out.prn", "--aspect",
                        "square", "extra"},
                       options));
    EXPECT_TRUE(options.square_pixels);
    EXPECT_EQ(options.program_arguments, (std::vector<std::string>{"e", "extra"}));
    EXPECT_FALSE(options.machine.mouse);
    EXPECT_EQ(options.machine.floppy_drives, 2);
    // Slots count from drive A as 0, so a lowercase d fills slot 3 and C is slot 2. Printers count
    // from 0 too, which puts LPT2 in slot 1.
    EXPECT_EQ(options.machine.drives[3], std::filesystem::path("/tmp"));
    EXPECT_TRUE(options.machine.drives[2].has_value()) << "drive C: is the game directory";
    EXPECT_EQ(options.machine.printers[1].target, machine::PrinterConfig::Target::file);

    for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
             {"--machine-adapter", "mda"}, {"--floppies", "3"}, {"--drive", "F=/tmp"}, {"--lpt1", "lp0"},
             {"--lpt1-fault", "smoke"}, {"--headless"}, {"--bogus"}}) {
        // Fresh options for each line, so that nothing accepted from one carries over into the
        // next.
        hosts::Options rejected;
        EXPECT_TRUE(parse(wrong, rejected)) << wrong[0];
    }
}

// The command line exactly as given, without the test's own --dir.
std::optional<std::string> parse_exactly(std::vector<std::string> words, hosts::Options& options) {
    // argv needs writable characters, so the name is a string of its own and `words` is taken by
    // value; both last until the parser returns.
    std::string name = "tangloo";
    std::vector<char*> argv{name.data()};
    for (std::string& word : words) argv.push_back(word.data());
    return hosts::parse_options(int(argv.size()), argv.data(), options);
}

TEST(HostOptions, MistakesAreRefusedAtStartWithWhatIsWrong) {
    const test_support::ScratchDirectory scratch("options");
    const std::string existing = scratch.path().string();
    const std::string file = existing + "/tangloo-options-file";
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the parser looks at it.
    std::ofstream(file) << "not a directory";
    // Each line is paired with a piece of its message, which may say more around it. An --aspect
    // with no value at the end of the line gets the same message as a bad value, and a drive given
    // as d is reported as D.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--dir", ""}, "not an empty name"},
        {{"--dir", "/missing/path"}, "'/missing/path' does not exist"},
        {{"--dir", file}, "is not a directory"},
        {{"--dir", existing, "--drive", "A=/nonexistent"}, "drive A: '/nonexistent' does not exist"},
        {{"--dir", existing, "--drive", "d=" + file}, "drive D: '" + file + "' is not a directory"},
        {{"--dir", existing, "--script", file}, "--script needs --headless"},
        {{"--dir", existing, "--scale", "65"}, "1 to 64"},
        {{"--dir", existing, "--aspect", "16:9"}, "--aspect needs 4:3 or square"},
        {{"--dir", existing, "--aspect"}, "--aspect needs 4:3 or square"},
    };
    for (const auto& [words, expected] : cases) {
        hosts::Options options;
        const auto error = parse_exactly(words, options);
        ASSERT_TRUE(error) << words.back();
        EXPECT_NE(error->find(expected), std::string::npos) << *error;
    }
}

TEST(HostOptions, ShortHelpAndVersionAreNotAdapterLetters) {
    hosts::Options help, version;
    // Neither -h nor -v comes with a directory here, and both must still be accepted.
    ASSERT_FALSE(parse_exactly({"-h"}, help));
    EXPECT_TRUE(help.show_help);
    ASSERT_FALSE(parse_exactly({"-v"}, version));
    EXPECT_TRUE(version.show_version);
    EXPECT_TRUE(help.program_arguments.empty() && version.program_arguments.empty());
    hosts::Options adapter;
    ASSERT_FALSE(parse({"v"}, adapter));
    EXPECT_EQ(adapter.program_arguments, std::vector<std::string>{"v"}) << "the plain letter still picks VGA";
}

TEST(HostOptions, AScaleTooLargeForTheScreenIsClampedToTheLargestThatFits) {
    // A request that fits comes back unchanged, as 1 does on 800 x 500. The last two cases mark
    // the edge: 3 still fits at a height of 1480, but one pixel less gives 2.
    struct Case {
        int requested, width, height, expected;
    } cases[] = {
        {2, 1920, 1080, 2},  {3, 1920, 1080, 2}, {64, 1920, 1080, 2}, {4, 3840, 2160, 4},
        {1, 800, 500, 1},    {5, 640, 400, 1},   {3, 1920, 1480, 3},  {3, 1920, 1479, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window::fitting_scale(c.requested, c.width, c.height), c.expected)
            << c.requested << " on " << c.width << " x " << c.height;
}

}  // namespace
