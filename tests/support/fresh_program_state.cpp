// fresh_program_state.cpp: every test starts with the program's state as the program
// itself starts, whatever the tests before it (in any order) left behind.
#include <gtest/gtest.h>

#include "shell/shell_state.h"

namespace {

class FreshProgramState : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { shell::reset_program_state(); }
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProgramState);  // gtest owns it
    return true;
}();

}  // namespace
