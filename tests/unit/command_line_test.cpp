// command_line_test.cpp: the adapter letter of the program's first argument.
#include <gtest/gtest.h>

#include "shell/shell_state.h"

namespace {

// Runs a table of arguments through adapter_from_argument and compares each answer. The first
// character alone decides, so "Xv" and "-v" select nothing although a v follows, and m gives the
// same adapter as v.
TEST(CommandLine, OnlyTheFirstLetterCountsInEitherCase) {
    using graphics::VideoAdapter;
    // Left empty: no adapter was named, which is also the answer for "" and a null argument.
    const std::optional<VideoAdapter> detect;
    struct Case {
        const char* argument;
        std::optional<VideoAdapter> adapter;
    } cases[] = {
        {"", detect},
        {"x", detect},
        {"Xv", detect},
        {"-v", detect},
        {"1", detect},
        {"h", VideoAdapter::hercules},
        {"Hercules", VideoAdapter::hercules},
        {"c", VideoAdapter::cga},
        {"C", VideoAdapter::cga},
        {"e", VideoAdapter::ega},
        {"E", VideoAdapter::ega},
        {"tandy", VideoAdapter::tandy},
        {"T", VideoAdapter::tandy},
        {"v", VideoAdapter::vga},
        {"VGA", VideoAdapter::vga},
        {"m", VideoAdapter::vga},
        {"MCGA", VideoAdapter::vga},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::adapter_from_argument(c.argument), c.adapter) << c.argument;
    EXPECT_EQ(shell::adapter_from_argument(nullptr), detect);
}

}  // namespace
