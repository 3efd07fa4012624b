// command_line_test.cpp: the adapter letter of the program's first argument.
#include <gtest/gtest.h>

#include "shell/shell_state.h"

namespace {

// The letters h, c, e and t select 0 to 3, and both v and m select 4; everything else gives -1.
TEST(CommandLine, OnlyTheFirstLetterCountsInEitherCase) {
    struct Case {
        const char* argument;
        int16_t adapter;
    } cases[] = {
        {"", -1},  {"x", -1},     {"Xv", -1}, {"h", 0},  {"Hercules", 0}, {"c", 1}, {"C", 1}, {"e", 2},
        {"E", 2},  {"tandy", 3},  {"T", 3},   {"v", 4},  {"VGA", 4},      {"m", 4}, {"MCGA", 4},
        {"-v", -1}, {"1", -1},
    };
    // "-v" gives -1 because the dash is its first character and is not skipped.
    for (const auto& c : cases) EXPECT_EQ(shell::adapter_from_argument(c.argument), c.adapter) << c.argument;
    // A null argument is accepted and counts as no choice.
    EXPECT_EQ(shell::adapter_from_argument(nullptr), -1);
}

}  // namespace
