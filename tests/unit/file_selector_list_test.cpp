// file_selector_list_test.cpp: the file selector's sorted entry list and scrolling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/file_selector/file_selector_list.h"

namespace {

using namespace ui;

// Fills entry lists by hand, without a disk, and reads them back to check order, capacity and
// clearing. Drives, directories and files share one run of indices in that order, so adding a
// directory shifts the files behind it. The scroll checks need no list, as they work on entry
// counts alone.
std::string entry_string(const EntryList& list, int index) {
    const EntryText& text = list.text(index);
    // The text is a fixed field of 12 characters padded with blanks, so it is copied by its
    // bounds.
    return std::string(text.begin(), text.end());
}

std::vector<std::string> names(const EntryList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i) {
        // Room for an 8.3 name, 8 + 1 + 3 characters, and the terminating zero.
        char name[13];
        list.name(i, name);
        out.push_back(name);
    }
    return out;
}

TEST(FileSelectorList, GroupsSortWithSignedBytes) {
    EntryList list;
    list.clear();
    list.add_drive(0);
    list.add_drive(2);
    for (const char* d : {"ZED", "..", "\x82TE", "A", "."}) list.insert_directory(d);
    for (const char* f : {"B.TXT", "AB", "A.TXT", "\xE1XYZ", "A", "_X", "1"}) list.insert_file(f);
    EXPECT_EQ(list.drive_count(), 2);
    EXPECT_EQ(list.directory_count(), 5);
    EXPECT_EQ(list.file_count(), 7);
    // As signed bytes 82h is -126 and E1h is -31, so both names sort ahead of the dot and the
    // digits, while _ (5Fh) follows the letters.
    const std::vector<std::string> expected = {"[A]", "[C]", "\x82TE", ".", "..", "A", "ZED",
                                               "\xE1XYZ", "1", "A", "A.TXT", "AB", "B.TXT", "_X"};
    EXPECT_EQ(names(list), expected);
    EXPECT_EQ(entry_string(list, 0), "[A]         ");
    EXPECT_EQ(entry_string(list, 11), "AB          ");
    EXPECT_EQ(list.kind(1), EntryKind::drive);
    EXPECT_EQ(list.kind(2), EntryKind::directory);
    EXPECT_EQ(list.kind(7), EntryKind::file);
    EXPECT_EQ(list.drive_number(1), 2);
}

TEST(FileSelectorList, EqualNamesGoAfterAndRereadKeepsDrives) {
    EntryList list;
    list.clear();
    list.add_drive(0);
    list.insert_file("X");
    list.insert_file("X");
    list.insert_directory("D");  // files move down one slot
    EXPECT_EQ(names(list), (std::vector<std::string>{"[A]", "D", "X", "X"}));
    list.clear_directory_groups();
    EXPECT_EQ(list.count(), 1);
    // Slot 1 now lies past the count, yet it must read as blanks and not keep the old name.
    EXPECT_EQ(entry_string(list, 1), "            ");
}

TEST(FileSelectorList, FiveHundredEntriesAtMost) {
    EntryList list;
    list.clear();
    list.add_drive(0);
    list.add_drive(2);
    char name[13];
    for (int i = 0; i < 300; ++i) {
        // Names arrive in falling order, so each new directory belongs ahead of all earlier ones.
        std::snprintf(name, sizeof name, "D%03d", 299 - i);
        EXPECT_TRUE(list.insert_directory(name));
    }
    int taken = 0;
    for (int i = 0; i < 300; ++i) {
        std::snprintf(name, sizeof name, "F%03d.TXT", i);
        if (list.insert_file(name)) ++taken;
    }
    // 2 drives and 300 directories leave 500 - 302 = 198 places, taken by F000 to F197.
    EXPECT_EQ(taken, 198);
    EXPECT_EQ(list.count(), 500);
    EXPECT_TRUE(list.full());
    EXPECT_FALSE(list.insert_directory("A"));
    EXPECT_EQ(list.directory_count(), 300);
    EXPECT_EQ(names(list)[2], "D000");
    EXPECT_EQ(names(list)[499], "F197.TXT");
}

TEST(FileSelectorList, ScrollArithmetic) {
    // Up to ten entries fit without scrolling, so the last top is 0 and must not end up as a
    // divisor.
    for (int count : {1, 5, 10}) {
        EXPECT_EQ(last_top(count), 0);
        for (int thumb = 0; thumb < 8; ++thumb) EXPECT_EQ(top_for_thumb(thumb, count), 0);
        EXPECT_EQ(thumb_for_top(0, count), 0);
    }
    EXPECT_EQ(last_top(26), 16);
    EXPECT_EQ(thumb_for_top(16, 26), 7);  // 8 x 16 / 16 = 8, held at 7
    EXPECT_EQ(thumb_for_top(8, 26), 4);
    EXPECT_EQ(top_for_thumb(4, 26), 8);
    // 7 x 16 / 8 = 14, so the lowest thumb place gives a top short of the last one, 16.
    EXPECT_EQ(top_for_thumb(7, 26), 14);
    // With fewer than eight places to go some thumb places have no top of their own.
    EXPECT_EQ(top_for_thumb(7, 13), 2);
    // 13 entries have a last top of 3: thumb 7 gives 7 x 3 / 8 = 2, and top 2 gives 8 x 2 / 3 = 5,
    // so the trip back does not return to 7.
    EXPECT_EQ(thumb_for_top(2, 13), 5);
}

}  // namespace
