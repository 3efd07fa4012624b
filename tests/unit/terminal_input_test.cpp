// terminal_input_test.cpp: terminal bytes to mouse reports, the host's own keys and
// the terminal's answers; sequences split across reads; a lone Esc. (Keys to BIOS
// codes: host_keys_test.cpp.)
#include <gtest/gtest.h>

#include "hosts/terminal/input_parser.h"

namespace {

using terminal::InputParser;
using terminal::TerminalInput;

std::vector<TerminalInput> parse(std::string_view bytes) {
    InputParser parser;
    std::vector<TerminalInput> out;
    parser.feed(bytes, out);
    parser.flush(out);
    return out;
}

TEST(TerminalInput, CtrlCAndCtrlZAreTheHostsNotKeys) {
    for (std::string_view bytes : {"\x03", "\x1B[99;5u"}) {
        const auto out = parse(bytes);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(std::holds_alternative<terminal::Interrupt>(out[0]));
    }
    for (std::string_view bytes : {"\x1A", "\x1B[122;5u"}) {
        const auto out = parse(bytes);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(std::holds_alternative<terminal::Suspend>(out[0]));
    }
}

TEST(TerminalInput, LoneEscWaitsAndSplitSequencesJoin) {
    InputParser parser;
    std::vector<TerminalInput> out;
    parser.feed("\x1B", out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(parser.waiting());
    parser.feed("[", out);
    parser.feed("1;2", out);
    EXPECT_TRUE(out.empty());
    parser.feed("B", out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(std::get<machine::KeyStroke>(out[0]).code, 0x5000);
    out.clear();
    parser.feed("\x1B", out);
    parser.flush(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(std::get<machine::KeyStroke>(out[0]).code, 0x011B);
}

TEST(TerminalInput, SgrMouseKeepsEveryPressAndRelease) {
    // Left press, drag, right press, left release, right release, all in one read:
    // a quick click is never folded away.
    const auto out = parse("\x1B[<0;10;5M\x1B[<32;11;5M\x1B[<2;11;5M\x1B[<0;11;5m\x1B[<2;12;6m\x1B[<64;1;1M\x1B[<35;3;4M");
    const std::vector<std::array<int, 3>> expected = {{9, 4, 1}, {10, 4, 1}, {10, 4, 3}, {10, 4, 2}, {11, 5, 0}, {2, 3, 0}};
    // An old-style report is dropped whole, never typed.
    EXPECT_TRUE(parse("\x1B[M #$").empty());
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& report = std::get<terminal::MouseReport>(out[i]);
        EXPECT_EQ((std::array<int, 3>{report.x, report.y, report.buttons}), expected[i]) << i;
    }
}

TEST(TerminalInput, AnswersToTheStartUpQuestions) {
    const auto out = parse("\x1B[?1u\x1B_Gi=31;OK\x1B\\\x1B[?1;0;1024S\x1B[6;16;8t\x1B[?1016;2$y\x1B[?62;4;22c\x1B[?1;2c");
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(std::get<terminal::KittyKeyboardAnswer>(out[0]).flags, 1);
    EXPECT_TRUE(std::get<terminal::KittyGraphicsAnswer>(out[1]).ok);
    EXPECT_EQ(std::get<terminal::SixelRegisters>(out[2]).count, 1024);
    EXPECT_EQ(std::get<terminal::CellPixels>(out[3]).width, 8);
    EXPECT_EQ(std::get<terminal::CellPixels>(out[3]).height, 16);
    EXPECT_EQ(std::get<terminal::ModeAnswer>(out[4]).state, 2);
    EXPECT_TRUE(std::get<terminal::DeviceAttributes>(out[5]).sixel);
    EXPECT_FALSE(std::get<terminal::DeviceAttributes>(out[6]).sixel);
    const auto refused = parse("\x1B_Gi=31;ENOTSUPPORTED\x1B\\");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_FALSE(std::get<terminal::KittyGraphicsAnswer>(refused[0]).ok);
}

}  // namespace
