// terminal_input_test.cpp: terminal bytes to mouse reports, the host's own keys and
// the terminal's answers; sequences split across reads; a lone Esc. (Keys to BIOS
// codes: host_keys_test.cpp.)
#include <gtest/gtest.h>

#include "hosts/terminal/input_parser.h"

namespace {

using terminal::InputParser;
using terminal::TerminalInput;

// Uses a new parser each time, so no state carries over between cases. The flush marks the end of
// input: without it a trailing lone Esc would stay held back and give no key.
std::vector<TerminalInput> parse(std::string_view bytes) {
    InputParser parser;
    std::vector<TerminalInput> out;
    parser.feed(bytes, out);
    parser.flush(out);
    return out;
}

TEST(TerminalInput, CtrlCAndCtrlZAreTheHostsNotKeys) {
    // Both forms of the key must agree: the raw control byte, and the kitty form, where 99 is 'c'
    // and 5 means Ctrl.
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
    // An Esc may be a key or the start of a sequence, so the parser holds it until more bytes or a
    // flush decide.
    EXPECT_TRUE(parser.waiting());
    parser.feed("[", out);
    parser.feed("1;2", out);
    EXPECT_TRUE(out.empty());
    parser.feed("B", out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(std::get<machine::KeyStroke>(out[0]).code, 0x5000);
    out.clear();
    parser.feed("\x1B", out);
    // With nothing following, the flush settles the held byte as the Esc key itself.
    parser.flush(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(std::get<machine::KeyStroke>(out[0]).code, 0x011B);
}

TEST(TerminalInput, SgrMouseKeepsEveryPressAndRelease) {
    // Left press, drag, right press, left release, right release, all in one read:
    // a quick click is never folded away.
    const auto out = parse("\x1B[<0;10;5M\x1B[<32;11;5M\x1B[<2;11;5M\x1B[<0;11;5m\x1B[<2;12;6m\x1B[<64;1;1M\x1B[<35;3;4M");
    // Positions are sent counting from 1 and reported from 0, so 10;5 becomes 9, 4. The buttons
    // are a mask of those still held, left 1 and right 2: releasing left while right is down
    // leaves 2. Seven sequences give six reports because the wheel (64) gives none.
    const std::vector<std::array<int, 3>> expected = {{9, 4, 1}, {10, 4, 1}, {10, 4, 3}, {10, 4, 2}, {11, 5, 0}, {2, 3, 0}};
    // An old-style report is dropped whole, never typed.
    EXPECT_TRUE(parse("\x1B[M #$").empty());
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& report = std::get<terminal::MouseReport>(out[i]);
        // The extra parentheses keep the macro from splitting its argument at the commas inside
        // the braces.
        EXPECT_EQ((std::array<int, 3>{report.x, report.y, report.buttons}), expected[i]) << i;
    }
}

TEST(TerminalInput, AnswersToTheStartUpQuestions) {
    const auto out = parse("\x1B[?1u\x1B_Gi=31;OK\x1B\\\x1B[?1;0;1024S\x1B[6;16;8t\x1B[?1016;2$y\x1B[?62;4;22c\x1B[?1;2c");
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(std::get<terminal::KittyKeyboardAnswer>(out[0]).flags, 1);
    EXPECT_TRUE(std::get<terminal::KittyGraphicsAnswer>(out[1]).ok);
    EXPECT_EQ(std::get<terminal::SixelRegisters>(out[2]).count, 1024);
    // This answer gives the height before the width: 6;16;8 is a cell 8 wide and 16 high.
    EXPECT_EQ(std::get<terminal::CellPixels>(out[3]).width, 8);
    EXPECT_EQ(std::get<terminal::CellPixels>(out[3]).height, 16);
    EXPECT_EQ(std::get<terminal::ModeAnswer>(out[4]).state, 2);
    // Sixel support is the 4 in the attribute list, which the second answer lacks.
    EXPECT_TRUE(std::get<terminal::DeviceAttributes>(out[5]).sixel);
    EXPECT_FALSE(std::get<terminal::DeviceAttributes>(out[6]).sixel);
    // A refusal is still delivered as an answer, so it can be told apart from silence.
    const auto refused = parse("\x1B_Gi=31;ENOTSUPPORTED\x1B\\");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_FALSE(std::get<terminal::KittyGraphicsAnswer>(refused[0]).ok);
}

TEST(TerminalInput, CapabilityAndPaletteAnswers) {
    // XTGETTCAP colors=256, RGB=8, an unknown name; OSC 4 colours by BEL and by ST.
    const auto out = parse("\x1BP1+r636F6C6F7273=323536\x1B\\\x1BP1+r524742=38\x1B\\\x1BP0+r5A5A\x1B\\"
                           "\x1B]4;7;rgb:e5e5/e5e5/e5e5\x07\x1B]4;255;rgb:ee/ee/ee\x1B\\\x1B]4;1;rgb:f/0/8\x07");
    ASSERT_EQ(out.size(), 6u);
    const auto& colors = std::get<terminal::CapabilityAnswer>(out[0]);
    EXPECT_EQ(colors.name, "colors");
    EXPECT_EQ(colors.value, "256");
    EXPECT_TRUE(colors.known);
    EXPECT_EQ(std::get<terminal::CapabilityAnswer>(out[1]).value, "8");
    EXPECT_FALSE(std::get<terminal::CapabilityAnswer>(out[2]).known);
    EXPECT_EQ(std::get<terminal::PaletteAnswer>(out[3]).index, 7);
    EXPECT_EQ(std::get<terminal::PaletteAnswer>(out[3]).rgb, 0xE5E5E5u);
    EXPECT_EQ(std::get<terminal::PaletteAnswer>(out[4]).index, 255);
    EXPECT_EQ(std::get<terminal::PaletteAnswer>(out[5]).rgb, 0xFF0088u);
    // Broken answers are no answers.
    EXPECT_TRUE(parse("\x1B]4;300;rgb:00/00/00\x07\x1B]4;1;rgb:00/00\x07\x1B]4;1;rgb:12345/0/0\x07\x1BP1+rXY\x1B\\").empty());
}

TEST(TerminalInput, MouseReportsOutOfRangeAreDropped) {
    for (std::string_view bytes : {"\x1B[<0;-2147483648;5M", "\x1B[<0;5;-1M", "\x1B[<0;99999999999;5M", "\x1B[<0;0;5M",
                                   "\x1B[<-1;5;5M", "\x1B[<0;70000;5M", "\x1B[<0;5M"})
        EXPECT_TRUE(parse(bytes).empty()) << testing::PrintToString(std::string(bytes));
    const auto out = parse("\x1B[<0;65536;1M");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(std::get<terminal::MouseReport>(out[0]).x, 65535);
}

// A string sequence that never ends: read as it comes and dropped, and keys typed
// meanwhile still arrive: control keys and key sequences inside it, any key after a
// pause. Nothing of the string itself is ever typed.
TEST(TerminalInput, EndlessStringsKeepNoBytesAndLoseNoKeys) {
    const std::string flood(1 << 16, 'x');
    for (const char* start : {"\x1B_G", "\x1BP", "\x1B]"}) {
        for (std::string_view after : {"\r", "\x03", "\x1B[A"}) {
            InputParser parser;
            std::vector<TerminalInput> out;
            parser.feed(start, out);
            for (int i = 0; i < 16; ++i) parser.feed(flood, out);
            EXPECT_TRUE(out.empty());
            parser.feed(std::string(after) + flood, out);  // the string goes on: no more keys
            ASSERT_EQ(out.size(), 1u) << start << testing::PrintToString(std::string(after));
        }
        InputParser parser;
        std::vector<TerminalInput> out;
        parser.feed(std::string(start) + flood + "\x1B", out);
        EXPECT_TRUE(parser.waiting());
        parser.flush(out);  // the terminal went quiet: the string is given up
        EXPECT_TRUE(out.empty());
        parser.feed("a", out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(std::get<machine::KeyStroke>(out[0]).code, 0x1E61);
    }
    // An answer longer than any the host asks for is read to its end and dropped whole.
    const auto out = parse("\x1B]4;1;rgb:" + std::string(8192, '0') + "\x07" "a");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<machine::KeyStroke>(out[0]));
}

}  // namespace
