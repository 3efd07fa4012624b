// file_selector_name_test.cpp: the 8.3 rules of the file selector's name field.
#include <gtest/gtest.h>

#include <string>

#include "ui/file_selector/file_selector_name.h"

namespace {

using ui::NameField;

NameField typed(const std::string& keys) {
    NameField field;
    for (char c : keys) field.type(uint8_t(c));
    return field;
}

TEST(FileSelectorName, TypingTable) {
    struct Case {
        const char* keys;
        const char* expected;
        int cursor;
    } cases[] = {
        {"abc", "ABC", 3},
        {"a-b c+d", "ABCD", 4},              // only letters, digits and . * ? @ ! _
        {"*.gif", "*.GIF", 5},
        {"ABCDEFGHIJ", "ABCDEFGH", 8},        // eight before the dot
        {"ABCDEFGH.IJKL", "ABCDEFGH.IJK", 11},  // three after it; the cursor stops at 11
        {"A.B.C", "A.BC", 4},                 // one dot only
        {"?@!_", "?@!_", 4},
    };
    for (const auto& c : cases) {
        const NameField field = typed(c.keys);
        EXPECT_STREQ(field.text(), c.expected) << c.keys;
        EXPECT_EQ(field.cursor(), c.cursor) << c.keys;
    }
}

TEST(FileSelectorName, InsertingInsideTheName) {
    NameField field = typed("ACD");
    field.cursor_left();
    field.cursor_left();
    EXPECT_TRUE(field.type('b'));
    EXPECT_STREQ(field.text(), "ABCD");
    EXPECT_EQ(field.cursor(), 1);  // stays on the inserted character

    NameField full = typed("ABCDEFGH");
    full.cursor_left();
    EXPECT_FALSE(full.type('.'));  // a full base name takes the dot only at the end
    EXPECT_FALSE(full.type('X'));
    full.cursor_right();
    EXPECT_TRUE(full.type('.'));
    EXPECT_STREQ(full.text(), "ABCDEFGH.");

    NameField extension = typed("AB.CDE");
    extension.cursor_left();
    EXPECT_FALSE(extension.type('X'));  // the extension is full
    for (int i = 0; i < 3; ++i) extension.cursor_left();
    EXPECT_TRUE(extension.type('X'));  // on the dot: the base still has room
    EXPECT_STREQ(extension.text(), "ABX.CDE");

    NameField split = typed("ABCDE");
    for (int i = 0; i < 4; ++i) split.cursor_left();
    EXPECT_FALSE(split.type('.'));  // would leave four characters after the dot
    split.cursor_right();
    EXPECT_TRUE(split.type('.'));
    EXPECT_STREQ(split.text(), "AB.CDE");
}

TEST(FileSelectorName, BackspaceAndDelete) {
    NameField field = typed("PIC.GIF");
    field.backspace();
    EXPECT_STREQ(field.text(), "PIC.GI");
    for (int i = 0; i < 2; ++i) field.cursor_left();
    field.backspace();  // the dot: the extension goes with it
    EXPECT_STREQ(field.text(), "PIC");
    EXPECT_EQ(field.cursor(), 3);

    NameField del = typed("AB.CD");
    del.remove_at_cursor();  // at the end: nothing
    EXPECT_STREQ(del.text(), "AB.CD");
    for (int i = 0; i < 5; ++i) del.cursor_left();
    del.remove_at_cursor();
    EXPECT_STREQ(del.text(), "B.CD");
    del.cursor_right();
    del.remove_at_cursor();
    EXPECT_STREQ(del.text(), "B");
    del.backspace();
    del.backspace();
    EXPECT_TRUE(del.empty());
    EXPECT_EQ(del.cursor(), 0);
}

TEST(FileSelectorName, Wildcards) {
    EXPECT_TRUE(typed("*.GIF").has_wildcard());
    EXPECT_TRUE(typed("A?").has_wildcard());
    EXPECT_FALSE(typed("A.GIF").has_wildcard());
}

}  // namespace
