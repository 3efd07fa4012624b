// printer_sink_test.cpp: the printer ports over host files and commands: every
// byte is at the sink as soon as it is printed, a command that takes nothing makes
// the printer time out instead of holding the machine, and the end of the run does
// not wait for a command that is still going.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "machine/printers.h"
#include "pc/system_bios.h"
#include "tests/support/print_commands.h"
#include "tests/support/under_wine.h"

namespace {

namespace fs = std::filesystem;
namespace bits = pc::system_bios::printer_bits;
constexpr uint8_t failure = bits::time_out | bits::io_error | bits::out_of_paper;

class PrinterSink : public ::testing::Test {
protected:
    PrinterSink() {
        std::random_device random;
        dir_ = fs::temp_directory_path() / ("tangloo_printer_" + std::to_string(random()));
        fs::create_directories(dir_);
    }
    ~PrinterSink() override {
        std::error_code error;
        fs::remove_all(dir_, error);
    }
    static std::array<machine::PrinterConfig, 3> lpt1(machine::PrinterConfig::Target target, const std::string& where) {
        std::array<machine::PrinterConfig, 3> config{};
        config[0].target = target;
        config[0].destination = where;
        return config;
    }
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir_;
};

TEST_F(PrinterSink, EveryPrintedByteIsInTheFileAtOnce) {
    machine::Printers printers(lpt1(machine::PrinterConfig::Target::file, (dir_ / "out").string()));
    const std::string text = "page one\x0C" "the last page has no form feed";
    for (const char c : text) ASSERT_EQ(printers.print(0, uint8_t(c)) & failure, 0);
    EXPECT_EQ(contents(dir_ / "out"), text) << "nothing waits in a buffer for the end of the run";
}

TEST_F(PrinterSink, ACommandThatTakesNothingTimesOutAndIsNotWaitedFor) {
    if (test_support::under_wine())
        GTEST_SKIP() << "under wine a pipe to another process holds far more than it was made for and never fills";
    const fs::path ended = dir_ / "ended";
    {
        machine::Printers printers(
            lpt1(machine::PrinterConfig::Target::command,
                 // Its output away from the test's, which must not wait for it.
                 test_support::command_that_reads_nothing(ended)));
        // The pipe to the command fills up; then the printer answers with a time-out.
        uint8_t status = 0;
        size_t printed = 0;
        for (; printed < 4'000'000 && !(status & bits::time_out); ++printed) status = printers.print(0, 'x');
        EXPECT_TRUE(status & bits::time_out) << printed;
        EXPECT_FALSE(status & bits::io_error);
        EXPECT_EQ(printers.print(0, 'x') & bits::time_out, bits::time_out) << "still busy";
    }
    EXPECT_FALSE(fs::exists(ended)) << "the end did not wait for the command";
}

TEST_F(PrinterSink, ACommandThatEndedIsAnIoError) {
    machine::Printers printers(lpt1(machine::PrinterConfig::Target::command, "exit 0"));
    uint8_t status = 0;
    for (int i = 0; i < 100000 && !(status & failure); ++i) status = printers.print(0, 'x');
    EXPECT_TRUE(status & bits::io_error);
}

TEST_F(PrinterSink, ACommandGetsAllItWasGivenWhenTheRunEnds) {
    {
        machine::Printers printers(
            lpt1(machine::PrinterConfig::Target::command, test_support::command_that_copies_to(dir_ / "got")));
        for (const char c : std::string("all of it")) printers.print(0, uint8_t(c));
    }
    std::string got = contents(dir_ / "got");
    if (got.size() > 9 && got.find_first_not_of("\r\n", 9) == std::string::npos) got.resize(9);  // more's line end
    EXPECT_EQ(got, "all of it");
}

}  // namespace
