// file_selector_list.h: the file selector's entry list: drives, then directories,
// then files, each group kept sorted as names arrive, with scrolling arithmetic.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ui {

constexpr int max_list_entries = 500;
constexpr int visible_entries = 10;
constexpr int entry_chars = 12;
constexpr int max_drive_entries = 5;

using EntryText = std::array<char, entry_chars>;  // space-padded, no NUL

enum class EntryKind { drive, directory, file };

// Negative when `name` (NUL-terminated, at most 12 characters) sorts before the
// space-padded `entry`: bytes compared as signed values, the NUL below the padding.
int compare_entry_name(const char* name, const EntryText& entry);

class EntryList {
public:
    int count() const { return drive_count_ + directory_count_ + file_count_; }
    int drive_count() const { return drive_count_; }
    int directory_count() const { return directory_count_; }
    int file_count() const { return file_count_; }
    bool full() const { return count() >= max_list_entries; }

    const EntryText& text(int index) const { return entries_[size_t(index)]; }
    EntryKind kind(int index) const;
    uint8_t drive_number(int index) const { return drive_numbers_[size_t(index)]; }
    // The entry's name up to its first space, NUL-terminated into 13 bytes.
    void name(int index, char* out) const;

    void clear();                 // no entries at all
    void clear_directory_groups();  // keeps the drive entries
    void add_drive(uint8_t drive);  // "[A]" and so on; at most five
    // Each inserts in order; false when the list is full (nothing inserted).
    bool insert_directory(const char* name);
    bool insert_file(const char* name);

private:
    bool insert(const char* name, int group_first, int& group_count);

    std::array<EntryText, max_list_entries> entries_{};
    std::array<uint8_t, max_drive_entries> drive_numbers_{};
    int drive_count_ = 0;
    int directory_count_ = 0;
    int file_count_ = 0;
};

// Scrolling over `count` entries, ten at a time: top runs from 0 to count - 10.
int last_top(int count);
int thumb_for_top(int top, int count);    // 0..7
int top_for_thumb(int thumb, int count);

}  // namespace ui
