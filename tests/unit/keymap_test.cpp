// keymap_test.cpp: BIOS codes of scripted key names.
#include "machine/keymap.h"

#include <gtest/gtest.h>

namespace {

// Each code is the scan code in the high byte and the character in the low byte, so Up (0x4800)
// and KP8 (0x4838) share a scan code and differ only in the character. A capital or shifted symbol
// implies Shift: "J" gives flag 0x02 without being asked.
TEST(Keymap, NamesGiveBiosCodes) {
    struct Case {
        const char* name;
        uint16_t code;
        uint8_t flags;
    } cases[] = {
        {"j", 0x246A, 0},        {"J", 0x244A, 0x02},     {"5", 0x0635, 0},       {"Enter", 0x1C0D, 0},
        {"Esc", 0x011B, 0},      {"Up", 0x4800, 0},       {"KP8", 0x4838, 0},     {"KP2", 0x5032, 0},
        {"Alt+Q", 0x1000, 0x08}, {"Alt+q", 0x1000, 0x08}, {"Shift+Up", 0x4800, 0x02}, {"F1", 0x3B00, 0},
        {"Backspace", 0x0E08, 0}, {"Space", 0x3920, 0},   {"Ctrl+C", 0x2E03, 0x04}, {"Del", 0x5300, 0},
        {"Alt+1", 0x7800, 0x08}, {"*", 0x092A, 0x02},
    };
    for (const auto& c : cases) {
        const auto stroke = machine::parse_key(c.name);
        // Must be an ASSERT, because the next lines dereference the result.
        ASSERT_TRUE(stroke.has_value()) << c.name;
        EXPECT_EQ(stroke->code, c.code) << c.name;
        EXPECT_EQ(stroke->held_flags, c.flags) << c.name;
    }
    EXPECT_FALSE(machine::parse_key("Hyper+X"));
    EXPECT_FALSE(machine::parse_key("F13"));
}

}  // namespace
